#pragma once
#include "FzClient/data/Pet.h"

#include <cstdint>
#include <memory>

namespace GEngine {

class IAnimalActor;
class ISceneManager;
struct tag_base_animal_info;

// One animal or pet of a ranch as the server last described it, with the state
// bits derived from it. Owned by its AnimalData and touched only under the game
// lock; a reply may delete it, so code that needs it later keeps its id
// (uID) and looks it up again.
class Animal {
public:
    // State bits (uFlag); each has a complement bit in uNotFlag (see complementOf).
    enum : uint32_t {
        FLAG_BEAR = 0x1,
        FLAG_NEED_SEX = 0x2,
        FLAG_SICK = 0x4,
        FLAG_WAIT = 0x8,
        FLAG_MALE = 0x10,
        FLAG_HUNGRY = 0x20,
        FLAG_MATURE = 0x40,  // past its last stage
        FLAG_YOUNG = 0x80,
        FLAG_PET = 0x100,
        FLAG_PET_SLEEP = 0x200,
        FLAG_LIGATION = 0x400,
        FLAG_CAN_BEAR = 0x800,  // evaluated for females only
    };
    // Left times above this mean no countdown.
    static constexpr uint32_t kNoLeftTime = 99999;

    // The "not" bit of a state bit: its nibble mirrored around the middle of the
    // word (bits 0-3 to 28-31, 4-7 to 24-27, 8-11 to 20-23), same place within.
    static constexpr uint32_t complementOf(uint32_t bits) {
        return ((bits & 0xFu) << 28) | ((bits & 0xF0u) << 20) | ((bits & 0xF00u) << 12);
    }

    // Stores the manager, sets the creation time and the time base to now and asks
    // the data pool's actor factory (when one is set) for the actor.
    explicit Animal(ISceneManager* manager);
    ~Animal();
    Animal(const Animal&) = delete;
    Animal& operator=(const Animal&) = delete;

    // Destroys any actor, makes a new one and marks the placement pending.
    void createObject3D();
    // Destroys the actor and clears the placement-pending mark.
    void removeObject3D();
    void setObject3DId(int id);
    IAnimalActor* getObject3D() const { return m_pActor; }
    // Passed on to the actor; nothing without one.
    void autoSetModelId();
    void updateBillBoard();

    // Derives uFlag and uNotFlag from the fields.
    void setAnimalFlag();
    // Every bit of the mask is set in uFlag | uNotFlag.
    bool hasThisAnimla(unsigned mask) const;
    // Any bit of the mask is set there.
    bool hasThisAnimalOnlyOneFlag(int mask) const;

    // The time base becomes now (call when fresh countdown values arrived).
    void updateTime();
    // Seconds left, counted down from the values received at the time base: 0
    // when no feed is due; never below 1 while running (the next reply replaces
    // it); a clock that went back leaves the value as received.
    uint32_t getNextFeedTime() const;
    uint32_t getBearTime() const;
    // 99999 for a stored value above 99999, which is not counted down.
    uint32_t getLeftTime() const;

    bool isPet() const { return pPet != nullptr; }
    Pet* getPet() const { return pPet.get(); }
    // The pet record, made when the animal has none.
    Pet& makePet();

    ISceneManager* getSceneManager() const { return m_pSceneMgr; }

    // Fields as the replies give them.
    const tag_base_animal_info* pKind = nullptr;  // may be null
    std::unique_ptr<Pet> pPet;                    // non-null exactly for a pet
    uint32_t uID = 0;
    uint32_t uBaseID = 0;
    int32_t nSize = 0;  // population units; for a non-pet the kind's Star
    uint32_t uCurSeason = 0;
    uint32_t uGrowTime = 0;
    uint32_t uLeftTime = 0;
    uint32_t uLastFeed = 0;
    uint32_t uNextFeed = 0;
    uint32_t uFeedID = 0;
    int32_t nSex = 0;  // non-zero male
    int32_t uSick = 0;
    int32_t uHunger = 0;
    int32_t nReserved = 0;
    int32_t uNeedSex = 0;
    int32_t uBear = 0;
    uint32_t uBearTime = 0;
    int32_t uCanBear = 0;
    int32_t uWait = 0;
    int32_t uLigation = 0;
    bool bPlacePending = false;  // the scene places the actor and clears it
    int64_t nCreateTime = 0;     // wall ms
    int32_t nModelId = 0;
    uint32_t uFlag = 0;
    uint32_t uNotFlag = 0;
    int64_t nTimeBase = 0;  // wall ms when the countdowns were received

private:
    void setFlagBit(uint32_t bit, bool on);
    void clearFlagBit(uint32_t bit);
    uint32_t countDown(uint32_t stored) const;
    void destroyActor();

    ISceneManager* m_pSceneMgr = nullptr;
    IAnimalActor* m_pActor = nullptr;
};

} // namespace GEngine
