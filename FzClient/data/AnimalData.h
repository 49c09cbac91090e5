#pragma once
#include "FzClient/data/Animal.h"
#include "FzClient/data/OwnedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

class IAnimalDataOwner;

// The predicate behind AnimalData::hasThisAnimal: every bit of the mask
// (hasThisAnimla), or any of them when any is set (hasThisAnimalOnlyOneFlag).
struct findAnimalByFlag {
    unsigned mask;
    bool any;
    bool operator()(const Animal& a) const {
        return any ? a.hasThisAnimalOnlyOneFlag(static_cast<int>(mask)) : a.hasThisAnimla(mask);
    }
};

// The animals, pets and eggs of one ranch, with its collection levels and the
// picked animal. The data pool holds one for the own and one for the visited
// ranch. Records are owned here; all access is under the game lock.
class AnimalData {
public:
    static constexpr int kMaskSlots = 200;
    static constexpr int kNoPick = -1;

    // A list of its own reads the defaults; the pool's lists read the pool.
    AnimalData() = default;
    explicit AnimalData(const IAnimalDataOwner* owner) : m_pOwner(owner) {}
    ~AnimalData() = default;
    AnimalData(const AnimalData&) = delete;
    AnimalData& operator=(const AnimalData&) = delete;

    Animal* valueActiveAnimalById(uint32_t id) const;
    Animal* valueActiveAnimalByIndex(int i) const { return valueOwnedByIndex(m_vecActive, i); }
    Animal* getActiveAniaml() const { return valueActiveAnimalByIndex(0); }
    int getActiveAniamlSize() const { return static_cast<int>(m_vecActive.size()); }
    // Active animals plus eggs.
    int getAnimalSize() const { return static_cast<int>(m_vecActive.size() + m_vecEgg.size()); }
    // First active animal with every bit of the mask (any bit when any is set).
    Animal* hasThisAnimal(unsigned mask, bool any = false) const;
    // Neighbours in list order, wrapping around; null when the id is not active.
    Animal* valuePrvActiveAnimalById(uint32_t id) const;
    Animal* valueNextActiveAnimalById(uint32_t id) const;

    // Appends a record (taken); returns it.
    Animal* addActiveAnimal(std::unique_ptr<Animal> animal);
    Animal* addEggAnimal(std::unique_ptr<Animal> egg);
    int getEggAnimalSize() const { return static_cast<int>(m_vecEgg.size()); }
    Animal* valueEggAnimalByIndex(int i) const { return valueOwnedByIndex(m_vecEgg, i); }
    Animal* valueEggAnimalById(uint32_t id) const;

    // Removes the animal from the active list; deletes it when del, else hands it
    // back (null when absent, or when deleted).
    std::unique_ptr<Animal> eraseActiveAnimalById(uint32_t id, bool del);
    // Deletes every active animal past its kind's last stage.
    void clearMatureAnimal();
    // Deletes every active animal not listed in keep that is a pet (pets true) or
    // not a pet (pets false).
    void delOutRangedAnimal(const std::vector<uint32_t>& keep, bool pets);
    void delOutRangedAnimal(const std::vector<Animal*>& keep, bool pets);
    void clearActiveAniml() {
        m_vecActive.clear();
        changed();
    }
    void clearEggAniml() { m_vecEgg.clear(); }
    // Rebuild / tear down the actors of every active animal and egg.
    void createObject3D();
    void clearObject3D();

    void setPickAnimal(int id) { m_nPickId = id; }
    // The picked active animal; the pick id is reset when it names none any more.
    Animal* getPickAnimal();
    int getPickAnimalId() const { return m_nPickId; }
    void setWillPickAnimal(int id) { m_nWillPickId = id; }
    int getWillPickAnimalId() const { return m_nWillPickId; }

    // Active non-pets whose sex value equals male (0 or 1).
    int getAnimalSizeBySex(bool male) const;
    // Active non-pets whose kind's nEarth equals n.
    int getActiveAnimalNumByEarth(int n) const;
    // These read the owning pool (parameter 62, the own user record, the base
    // data); a list without an owner reads the defaults.
    // Sum of the sizes of the active animals; a pet counts game parameter 62.
    int getAnimalPopulation() const;
    // The own population limit (uFeedLevel) minus getAnimalPopulation().
    int getLeavePopulation() const;

    // Collection levels from text: '0'-'9' 0-9, 'A'-'Z' 10-35, 'a'-'z' 36-61, any
    // other character 0. Empty text changes nothing; otherwise every slot is
    // cleared first.
    void setMaskAnimal(const std::string& text);
    // Level of a slot, 0 above slot 199 or for a stored level above 50.
    int getMatchLevel(int slot) const;
    static int getMatchRateAdd(int level);
    int getMatchAdd(int slot) const;
    // Level of the kind's collection slot; 0 when the kind is unknown.
    int havaMaskAnimal(uint32_t kindId) const;
    // The collection score: each slot's stored level shifted left by its index
    // mod 4, summed.
    int getCollectionScore() const;
    // The 200 stored levels, one byte a slot (the breeding tables read them).
    const unsigned char* getMaskLevels() const { return m_cMaskLevel; }

    // Changes whenever the active list gains, loses or reorders records; unique
    // across lists, so a value seen once names one list in one state.
    uint64_t revision() const { return m_revision; }

private:
    static uint64_t nextRevision();
    void changed() { m_revision = nextRevision(); }

    uint64_t m_revision = nextRevision();
    const IAnimalDataOwner* m_pOwner = nullptr;
    OwnedList<Animal> m_vecEgg;
    OwnedList<Animal> m_vecActive;
    int m_nWillPickId = kNoPick;
    int m_nPickId = kNoPick;
    unsigned char m_cMaskLevel[kMaskSlots] = {};
};

} // namespace GEngine
