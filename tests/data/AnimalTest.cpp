/*
 * Exercises single animal records and the lists that hold them. A test fills a record's fields,
 * and setAnimalFlag turns them into two words, uFlag for what holds and uNotFlag for what does
 * not, which the flag queries then read; after a field changes, that call has to be repeated.
 * Countdowns work likewise: updateTime marks the start and the getters subtract the time passed
 * since. Lists own their records and hand out plain pointers. Sizes, limits and collection levels
 * come from the data pool for the pool's own lists and from defaults otherwise, so some tests load
 * a pool and others require that there is none.
 */
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IAnimalActor.h"
#include "FzClient/data/IAnimalActorFactory.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/DataPoolEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GEngine;
using tillora::test::DataPoolEnv;

namespace {

// Puts a manual clock in place for one scope. The destructor takes it out before the clock member
// dies, so the global time source is not left pointing at a dead object. Create it before the
// first updateTime, or the start is marked with another clock. The second start value is the wall
// time in milliseconds, to which the clock tests below refer.
struct TimeScope {
    CManualTimeSource clock{1000, 1700000000000ULL};
    TimeScope() { setTimeSource(&clock); }
    ~TimeScope() { setTimeSource(nullptr); }
};

// A record keeps only a pointer to its kind, so a test must declare the kind before the animals or
// the list that use it.
tag_base_animal_info kind(int maxSeason, int star = 2) {
    tag_base_animal_info k;
    k.Id = 1001;
    k.MaxSeason = maxSeason;
    k.Star = star;
    return k;
}

// Copies Star into nSize, so an animal with a kind of Star 2 has size 2. Without a kind, nSize
// keeps its default and there is no last stage to compare with.
std::unique_ptr<Animal> animal(uint32_t id, const tag_base_animal_info* k = nullptr) {
    auto a = std::make_unique<Animal>(nullptr);
    a->uID = id;
    a->pKind = k;
    if (k) a->nSize = k->Star;
    return a;
}

// makePet turns the record into a pet. It has no kind, and population counts take a pet's size
// from the pool's parameter or the default of 30.
std::unique_ptr<Animal> pet(uint32_t id, uint32_t sleep = 0) {
    auto a = animal(id);
    a->makePet().uPetSleep = sleep;
    a->makePet().uPetHP = 10;
    return a;
}

// Returns the ids in list order, so the comparisons below also check that erasing keeps the order
// of the rest.
std::vector<uint32_t> ids(const AnimalData& d) {
    std::vector<uint32_t> out;
    for (int i = 0; i < d.getActiveAniamlSize(); ++i) out.push_back(d.valueActiveAnimalByIndex(i)->uID);
    return out;
}

// Each state bit with its complement, as listed for the record.
const std::pair<uint32_t, uint32_t> kPairs[] = {
    {0x1, 0x10000000}, {0x2, 0x20000000}, {0x4, 0x40000000}, {0x8, 0x80000000},
    {0x10, 0x1000000}, {0x20, 0x2000000}, {0x40, 0x4000000}, {0x80, 0x8000000},
    {0x100, 0x100000}, {0x200, 0x200000}, {0x400, 0x400000}, {0x800, 0x800000},
};

} // namespace

// The three low nibbles map to the three high ones in mirrored order, with the bits inside a
// nibble unchanged: the lowest moves up by 28, the second by 20, the third by 12. So 0x40 becomes
// 0x4000000. State and complement bits share no position, which lets one 32-bit query ask for
// both.
TEST(Animal, ComplementBitsMirrorTheNibbles) {
    for (const auto& [bit, complement] : kPairs) EXPECT_EQ(Animal::complementOf(bit), complement) << bit;
}

// One row per field: the bit it drives, set when the field is non-zero.
TEST(Animal, StateBitsTable) {
    const tag_base_animal_info k = kind(3);
    struct Row {
        const char* field;
        int32_t Animal::*member;
        uint32_t bit;
    } rows[] = {
        {"uBear", &Animal::uBear, Animal::FLAG_BEAR},         {"uNeedSex", &Animal::uNeedSex, Animal::FLAG_NEED_SEX},
        {"uSick", &Animal::uSick, Animal::FLAG_SICK},         {"uWait", &Animal::uWait, Animal::FLAG_WAIT},
        {"nSex", &Animal::nSex, Animal::FLAG_MALE},           {"uHunger", &Animal::uHunger, Animal::FLAG_HUNGRY},
        {"uLigation", &Animal::uLigation, Animal::FLAG_LIGATION}, {"uCanBear", &Animal::uCanBear, Animal::FLAG_CAN_BEAR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        auto a = animal(1, &k);
        // Stage 3 of 3 is neither young nor mature, so the stage itself sets no state bit here.
        a->uCurSeason = 3;
        a->setAnimalFlag();
        EXPECT_FALSE(a->uFlag & row.bit);
        EXPECT_TRUE(a->uNotFlag & Animal::complementOf(row.bit));
        a.get()->*row.member = 1;
        // The second call must also take back the complement bit set by the first. Words that only
        // gathered bits would fail the last check of the row.
        a->setAnimalFlag();
        EXPECT_TRUE(a->uFlag & row.bit);
        EXPECT_FALSE(a->uNotFlag & Animal::complementOf(row.bit));
    }
}

// A record that answers a question has one of the two bits set; a question that does not apply
// leaves both clear. For a male that is FLAG_CAN_BEAR, so neither the query for it nor the one for
// its complement finds him.
TEST(Animal, EvaluatedBitsHaveExactlyOneOfBitAndComplement) {
    const tag_base_animal_info k = kind(3);
    for (int sex : {0, 1}) {
        auto a = animal(1, &k);
        a->nSex = sex;
        a->uCurSeason = 2;
        a->uSick = 1;
        a->setAnimalFlag();
        for (const auto& [bit, complement] : kPairs) {
            if (bit == Animal::FLAG_PET_SLEEP) continue;  // a pet's bit
            const bool on = a->uFlag & bit, off = a->uNotFlag & complement;
            if (bit == Animal::FLAG_CAN_BEAR && sex) {
                EXPECT_FALSE(on || off) << "not evaluated for a male";
            } else {
                EXPECT_NE(on, off) << "bit " << bit << " sex " << sex;
            }
        }
    }
}

// The field uCanBear still holds 1 after the change. The answer disappears because setAnimalFlag
// looks at nSex first, and it must remove the bit left by the earlier call.
TEST(Animal, SexChangeDropsTheFemalesCanBearAnswer) {
    const tag_base_animal_info k = kind(3);
    auto a = animal(1, &k);
    a->uCanBear = 1;
    a->setAnimalFlag();
    EXPECT_TRUE(a->hasThisAnimla(Animal::FLAG_CAN_BEAR));
    a->nSex = 1;
    a->setAnimalFlag();
    EXPECT_FALSE(a->hasThisAnimla(Animal::FLAG_CAN_BEAR));
    EXPECT_FALSE(a->hasThisAnimla(Animal::complementOf(Animal::FLAG_CAN_BEAR)));
}

// Young means a stage below MaxSeason, or the last stage with uWait set; mature means a stage
// above MaxSeason. With MaxSeason 3, stage 2 is young, stage 3 is neither unless waiting, and
// stage 4 is mature.
TEST(Animal, GrownAnimalWaitingToEvolveCountsAsYoung) {
    const tag_base_animal_info k = kind(3);
    auto a = animal(1, &k);
    a->uCurSeason = 3;
    a->uWait = 1;
    a->setAnimalFlag();
    EXPECT_TRUE(a->uFlag & Animal::FLAG_WAIT);
    EXPECT_TRUE(a->uFlag & Animal::FLAG_YOUNG);
    a->uWait = 0;
    a->setAnimalFlag();
    EXPECT_FALSE(a->uFlag & Animal::FLAG_WAIT);
    EXPECT_FALSE(a->uFlag & Animal::FLAG_YOUNG);
    a->uCurSeason = 2;
    a->setAnimalFlag();
    EXPECT_TRUE(a->uFlag & Animal::FLAG_YOUNG);
    a->uCurSeason = 4;
    a->setAnimalFlag();
    EXPECT_TRUE(a->uFlag & Animal::FLAG_MATURE) << "past MaxSeason 3";
    // 0x40 is the mature bit and 0x100000 the complement of the pet bit 0x100, so one query mixes
    // a state that must hold with one that must not.
    EXPECT_TRUE(a->hasThisAnimla(0x100040)) << "not a pet and past its last stage";
}

// With no kind there is no MaxSeason, and even stage 9 counts as neither young nor mature. Both
// complements are set, so a query for animals that are neither still finds the record.
// complementOf takes several bits at once.
TEST(Animal, WithoutAKindStageBitsAreCleared) {
    auto a = animal(1);
    a->uCurSeason = 9;
    a->setAnimalFlag();
    EXPECT_FALSE(a->uFlag & (Animal::FLAG_MATURE | Animal::FLAG_YOUNG));
    EXPECT_TRUE(a->hasThisAnimla(Animal::complementOf(Animal::FLAG_MATURE | Animal::FLAG_YOUNG)));
}

// For a pet only the pet and sleep questions are answered. 0x40000000 is the complement of the
// sick bit 0x4, and as sickness is not evaluated, both sick and not sick miss.
TEST(Animal, PetHoldsOnlyItsOwnBits) {
    auto p = pet(5);
    p->uSick = 1;  // not a pet's field: never evaluated
    p->setAnimalFlag();
    EXPECT_EQ(p->uFlag, Animal::FLAG_PET);
    EXPECT_EQ(p->uNotFlag, Animal::complementOf(Animal::FLAG_PET_SLEEP));
    EXPECT_FALSE(p->hasThisAnimla(0x40000000)) << "a query for not sick does not find a pet";
    EXPECT_FALSE(p->hasThisAnimla(Animal::FLAG_SICK));
    p->getPet()->uPetSleep = 1;
    p->setAnimalFlag();
    EXPECT_EQ(p->uFlag, Animal::FLAG_PET | Animal::FLAG_PET_SLEEP);
    EXPECT_EQ(p->uNotFlag, 0u);
    EXPECT_TRUE(p->getPet()->isResting());
    // hasThisAnimalOnlyOneFlag is content with one of the bits asked for, while hasThisAnimla
    // wants them all. The sleeping pet has no sick bit, so the same query passes the first and
    // fails the second.
    EXPECT_TRUE(p->hasThisAnimalOnlyOneFlag(Animal::FLAG_PET_SLEEP | Animal::FLAG_SICK));
    EXPECT_FALSE(p->hasThisAnimla(Animal::FLAG_PET_SLEEP | Animal::FLAG_SICK));
}

// ---- countdowns ----

TEST(Animal, CountdownAtBeforeAndAfterItsEnd) {
    // The steps below add up: 0.999 s, 1 s, 9 s, 10 s, 25 s and then far more. Only whole seconds
    // are taken off, and the result stops at 1.
    TimeScope time;
    auto a = animal(1);
    a->uLeftTime = 10;
    a->uBearTime = 10;
    a->uNextFeed = 10;
    a->updateTime();
    struct Step {
        uint64_t advanceMs;
        uint32_t left;
    } steps[] = {
        {999, 10},   // under a second: as received
        {1, 9},      // 1 s
        {8000, 1},   // 9 s: one left
        {1000, 1},   // 10 s, the end: never 0 on the client
        {15000, 1},  // 25 s, past the end: 1, not four billion
        {1000ULL * 0x100000000ULL, 1},  // far past: no wrap either
    };
    for (const Step& s : steps) {
        time.clock.advance(s.advanceMs);
        EXPECT_EQ(a->getLeftTime(), s.left) << s.advanceMs;
        EXPECT_EQ(a->getBearTime(), s.left);
        EXPECT_EQ(a->getNextFeedTime(), s.left);
    }
    // The getters leave the received value alone. Marking a new start is enough to read 10 again,
    // so updateTime belongs after new values arrive and not after a mere read.
    a->updateTime();
    EXPECT_EQ(a->getLeftTime(), 10u) << "fresh values count from now";
}

// The countdown follows the wall clock, which can be set back. An hour before the start no time
// counts as passed and 50 is returned. The mark itself stays, so 20 s after the start the result
// is 50 - 20 = 30.
TEST(Animal, ClockSteppedBackLeavesTheCountdownAsReceived) {
    TimeScope time;
    auto a = animal(1);
    a->uLeftTime = 50;
    a->updateTime();
    time.clock.setWall(1700000000000ULL - 3600 * 1000);
    EXPECT_EQ(a->getLeftTime(), 50u);
    time.clock.setWall(1700000000000ULL + 20 * 1000);
    EXPECT_EQ(a->getLeftTime(), 30u);
}

// Two values stand outside the countdown. A next feed of 0 stays 0 and is not raised to the floor
// of 1, and a left time of 100000 reads 99999 at once and still does after 1005 s.
TEST(Animal, NoFeedDueAndNoLeftTimeAreNotCountedDown) {
    TimeScope time;
    auto a = animal(1);
    a->uNextFeed = 0;
    a->uLeftTime = 100000;
    a->updateTime();
    for (uint64_t ms : {0ULL, 5000ULL, 1000000ULL}) {
        time.clock.advance(ms);
        EXPECT_EQ(a->getNextFeedTime(), 0u);
        EXPECT_EQ(a->getLeftTime(), 99999u);
    }
}

// ---- actors ----

namespace {

// Actors and factory keep a reference to the log, so it has to outlive them. The last entry is
// written while the pool is being destroyed.
struct ActorLog {
    std::vector<std::string> events;
};

// Logs each call in order. The id is stored when the actor is made, so a later change of the
// record's id does not show in its destroy entry. The private destructor leaves destroyActor as
// the one way to free it.
class RecordingActor : public IAnimalActor {
public:
    RecordingActor(ActorLog& log, uint32_t id) : m_log(log), m_id(id) { m_log.events.push_back("make " + std::to_string(id)); }
    void destroyActor() override {
        m_log.events.push_back("destroy " + std::to_string(m_id));
        delete this;
    }
    void setNodeId(int id) override { m_log.events.push_back("node " + std::to_string(id)); }
    void autoSetModelId() override { m_log.events.push_back("model"); }
    void updateBillBoard() override { m_log.events.push_back("icon"); }
    void placeInScene(ISceneManager*) override { m_log.events.push_back("place"); }

private:
    ~RecordingActor() override = default;
    ActorLog& m_log;
    uint32_t m_id;
};

// The caller takes over the new actor and has to end it with destroyActor. The id is read at the
// moment of the call, which is how the log shows whether the record already had one.
class RecordingFactory : public IAnimalActorFactory {
public:
    explicit RecordingFactory(ActorLog& log) : m_log(log) {}
    IAnimalActor* createActor(ISceneManager*, Animal* animal) override {
        return new RecordingActor(m_log, animal->uID);
    }

private:
    ActorLog& m_log;
};

} // namespace

// Each actor is made and destroyed exactly once through the seam (ASan sees a
// leak or a second free).
TEST(Animal, ActorsComeFromThePoolsFactoryAndGoWithTheRecord) {
    DataPoolEnv env(false);
    ActorLog log;
    RecordingFactory factory(log);
    CDataPool* pool = CDataPool::getInsance();
    {
        // This record is made before a factory is registered, so it has no actor and the calls on
        // it must do nothing.
        auto bare = animal(1);
        EXPECT_EQ(bare->getObject3D(), nullptr) << "no factory, no actor";
        bare->setObject3DId(1);
        bare->autoSetModelId();
    }
    CDataPool::setAnimalActorFactory(&factory);
    AnimalData& data = pool->m_myAnimalData;
    // From here on a new record asks the factory for its actor in its constructor, which logs
    // "make 0".
    auto a = std::make_unique<Animal>(nullptr);  // the id is set after construction
    a->uID = 7;
    // The list takes the record over and returns a plain pointer. It is valid until the erase by
    // id 7 below and must not be used after it.
    Animal* kept = data.addActiveAnimal(std::move(a));
    ASSERT_NE(kept->getObject3D(), nullptr);
    kept->setObject3DId(7);
    kept->autoSetModelId();
    kept->updateBillBoard();
    EXPECT_FALSE(kept->bPlacePending);
    // Drops the actors but keeps the records.
    data.clearObject3D();
    EXPECT_EQ(kept->getObject3D(), nullptr);
    kept->updateBillBoard();  // nothing without an actor
    // Makes the actor anew, now with id 7, and marks it as still to be placed, because nothing has
    // put it into a scene yet.
    data.createObject3D();
    EXPECT_TRUE(kept->bPlacePending);
    data.addEggAnimal(animal(8));
    data.eraseActiveAnimalById(7, true);
    CDataPool::destroy();  // the egg's actor goes with the pool
    EXPECT_EQ(CDataPool::getAnimalActorFactory(), nullptr);
    // A record asks for its actor while it is being made, before the parser gives
    // it its id; createObject3D asks again with the id.
    EXPECT_EQ(log.events, (std::vector<std::string>{"make 0", "node 7", "model", "icon", "destroy 0", "make 7",
                                                     "make 0", "destroy 7", "destroy 0"}));
}

// ---- the container ----

TEST(AnimalData, NeighboursWrapAround) {
    AnimalData d;
    EXPECT_EQ(d.valueNextActiveAnimalById(1), nullptr) << "empty";
    d.addActiveAnimal(animal(1));
    EXPECT_EQ(d.valueNextActiveAnimalById(1)->uID, 1u) << "the only animal is its own neighbour";
    EXPECT_EQ(d.valuePrvActiveAnimalById(1)->uID, 1u);
    d.addActiveAnimal(animal(2));
    d.addActiveAnimal(animal(3));
    EXPECT_EQ(d.valueNextActiveAnimalById(3)->uID, 1u);
    EXPECT_EQ(d.valueNextActiveAnimalById(1)->uID, 2u);
    EXPECT_EQ(d.valuePrvActiveAnimalById(1)->uID, 3u);
    EXPECT_EQ(d.valuePrvActiveAnimalById(3)->uID, 2u);
    EXPECT_EQ(d.valueNextActiveAnimalById(9), nullptr);
    EXPECT_EQ(d.valuePrvActiveAnimalById(9), nullptr);
    EXPECT_EQ(d.getActiveAniaml()->uID, 1u);
    d.addEggAnimal(animal(50));
    EXPECT_EQ(d.getActiveAniamlSize(), 3);
    EXPECT_EQ(d.getAnimalSize(), 4);
    EXPECT_EQ(d.valueActiveAnimalById(50), nullptr) << "eggs are not active";
    EXPECT_EQ(d.valueEggAnimalById(50)->uID, 50u);
}

TEST(AnimalData, PickedAnimalThatWasReleasedIsForgotten) {
    AnimalData d;
    EXPECT_EQ(d.getPickAnimal(), nullptr);
    d.addActiveAnimal(animal(4));
    d.setPickAnimal(4);
    EXPECT_EQ(d.getPickAnimal()->uID, 4u);
    d.eraseActiveAnimalById(4, true);
    EXPECT_EQ(d.getPickAnimal(), nullptr);
    EXPECT_EQ(d.getPickAnimalId(), -1);
    // The id of the animal to be picked is stored as given: 9 comes back although the list is
    // empty.
    d.setWillPickAnimal(9);
    EXPECT_EQ(d.getWillPickAnimalId(), 9);
}

// With false the caller receives the record and owns it; with true it is destroyed inside the
// call. Null therefore means either deleted or not found, and does not tell the two apart.
TEST(AnimalData, EraseHandsTheRecordBackUnlessDeleting) {
    AnimalData d;
    d.addActiveAnimal(animal(1));
    d.addActiveAnimal(animal(2));
    std::unique_ptr<Animal> taken = d.eraseActiveAnimalById(1, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->uID, 1u);
    EXPECT_EQ(d.eraseActiveAnimalById(2, true), nullptr);
    EXPECT_EQ(d.eraseActiveAnimalById(3, false), nullptr);
    EXPECT_EQ(d.getActiveAniamlSize(), 0);
}

// The argument names the animals to keep, as ids or as records, and the flag chooses whether pets
// or the others are swept. Keeping 3 with false removes 1 and spares pets 2 and 4; keeping 4 with
// true then removes pet 2 and spares animal 3.
TEST(AnimalData, FullReloadDropsMissingAnimalsOfOneKindOnly) {
    AnimalData d;
    d.addActiveAnimal(animal(1));
    d.addActiveAnimal(pet(2));
    d.addActiveAnimal(animal(3));
    d.addActiveAnimal(pet(4));
    d.delOutRangedAnimal(std::vector<uint32_t>{3}, false);
    EXPECT_EQ(ids(d), (std::vector<uint32_t>{2, 3, 4})) << "pets missing from the reply stay";
    Animal* keep = d.valueActiveAnimalById(4);
    d.delOutRangedAnimal(std::vector<Animal*>{keep}, true);
    EXPECT_EQ(ids(d), (std::vector<uint32_t>{3, 4}));
}

// Each animal takes its stage as its id, so the remaining ids show which stages went: 4 and 5,
// being above MaxSeason 3. The call works without an earlier setAnimalFlag.
TEST(AnimalData, MatureAnimalsAreReleasedTogether) {
    const tag_base_animal_info k = kind(3);
    AnimalData d;
    for (uint32_t stage : {2u, 4u, 3u, 5u}) {
        Animal* a = d.addActiveAnimal(animal(stage, &k));
        a->uCurSeason = stage;
    }
    d.addActiveAnimal(animal(9));  // no kind: never mature
    d.clearMatureAnimal();
    EXPECT_EQ(ids(d), (std::vector<uint32_t>{2, 3, 9}));
}

TEST(AnimalData, FlagQueriesFindTheFirstMatch) {
    const tag_base_animal_info k = kind(3);
    AnimalData d;
    for (uint32_t id : {1u, 2u, 3u}) {
        Animal* a = d.addActiveAnimal(animal(id, &k));
        a->uCurSeason = 3;
        // Animal 1 is well and fed, 2 is sick and hungry, 3 is only hungry. Hungry and not sick
        // must therefore skip 2 and find 3.
        a->uSick = id == 2;
        a->uHunger = id >= 2;
        a->setAnimalFlag();
    }
    Animal* p = d.addActiveAnimal(pet(4));
    p->setAnimalFlag();
    EXPECT_EQ(d.hasThisAnimal(Animal::FLAG_SICK)->uID, 2u);
    EXPECT_EQ(d.hasThisAnimal(Animal::FLAG_HUNGRY | Animal::complementOf(Animal::FLAG_SICK))->uID, 3u);
    EXPECT_EQ(d.hasThisAnimal(Animal::FLAG_PET)->uID, 4u);
    // By default one animal must have all bits asked for, and no pet is sick. With true one bit is
    // enough, and the first match in list order is 2.
    EXPECT_EQ(d.hasThisAnimal(Animal::FLAG_SICK | Animal::FLAG_PET), nullptr);
    EXPECT_EQ(d.hasThisAnimal(Animal::FLAG_SICK | Animal::FLAG_PET, true)->uID, 2u);
    const findAnimalByFlag any{Animal::FLAG_PET_SLEEP | Animal::FLAG_HUNGRY, true};
    EXPECT_FALSE(any(*d.valueActiveAnimalById(1)));
    EXPECT_TRUE(any(*d.valueActiveAnimalById(2)));
}

// Two adults of size 2, a small animal of size 1 and a pet make the population. The pet takes part
// in that sum but in neither the count by sex nor the count by earth. What is left is the feed
// level minus the population of 9: 20 gives 11, and 3 gives -6.
TEST(AnimalData, CountsBySexEarthAndPopulation) {
    DataPoolEnv env;
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->LoadSceneConfig());
    ASSERT_TRUE(pool->loadBaseData());
    const tag_base_animal_info* adult = pool->valueBaseAnimalById(DataPoolEnv::kKindAdult);
    const tag_base_animal_info* small = pool->valueBaseAnimalById(DataPoolEnv::kKindSmall);
    ASSERT_TRUE(adult && small);
    AnimalData& d = pool->m_myAnimalData;
    d.addActiveAnimal(animal(1, adult))->nSex = 1;
    d.addActiveAnimal(animal(2, adult))->nSex = 0;
    d.addActiveAnimal(animal(3, small))->nSex = 1;
    d.addActiveAnimal(pet(4))->nSex = 1;
    EXPECT_EQ(d.getAnimalSizeBySex(true), 2) << "pets do not count";
    EXPECT_EQ(d.getAnimalSizeBySex(false), 1);
    EXPECT_EQ(d.getActiveAnimalNumByEarth(0), 2);
    EXPECT_EQ(d.getActiveAnimalNumByEarth(1), 1);
    EXPECT_EQ(d.getAnimalPopulation(), 2 + 2 + 1 + DataPoolEnv::kPetSize);
    pool->m_myUserInfo.uFeedLevel = 20;
    EXPECT_EQ(d.getLeavePopulation(), 20 - 9);
    pool->m_myUserInfo.uFeedLevel = 3;
    EXPECT_EQ(d.getLeavePopulation(), -6) << "over the limit reads negative";
}

// Both lists of the pool read the pool: the pet size, the base records, and the
// own ranch's limit, also for the visited ranch. A list of its own reads the
// defaults, pool or not.
TEST(AnimalData, ThePoolsListsReadThePoolAndOthersTheDefaults) {
    DataPoolEnv env;
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->LoadSceneConfig());
    ASSERT_TRUE(pool->loadBaseData());
    const tag_base_animal_info* adult = pool->valueBaseAnimalById(DataPoolEnv::kKindAdult);
    ASSERT_TRUE(adult);
    pool->m_myUserInfo.uFeedLevel = 20;
    // A different limit for the visited ranch makes a mix-up visible: the room left there must
    // still be reckoned from 20.
    pool->m_fridUserInfo.uFeedLevel = 7;
    AnimalData own;
    // Not one of the pool's lists, so it uses a pet size of 30 and a limit of 0, hence 0 - 32.
    // Without base data behind it the kind's slot cannot be found, and the level is 0.
    struct Case {
        const char* name;
        AnimalData& list;
        int population, left, level;
    } cases[] = {
        {"visited", pool->getAnimalData(WHOSE_FRIEND_RANCH), 2 + DataPoolEnv::kPetSize, 20 - 2 - DataPoolEnv::kPetSize, 9},
        {"own", pool->getAnimalData(WHOSE_OWN_RANCH), 2 + DataPoolEnv::kPetSize, 20 - 2 - DataPoolEnv::kPetSize, 9},
        {"of its own", own, 2 + 30, -32, 0},
    };
    for (Case& c : cases) {
        c.list.addActiveAnimal(animal(1, adult));
        c.list.addActiveAnimal(pet(2));
        c.list.setMaskAnimal("0000090");  // slot 5: 9
        EXPECT_EQ(c.list.getAnimalPopulation(), c.population) << c.name;
        EXPECT_EQ(c.list.getLeavePopulation(), c.left) << c.name;
        EXPECT_EQ(c.list.havaMaskAnimal(DataPoolEnv::kKindAdult), c.level) << c.name;
    }
}

// ---- collection levels ----

TEST(AnimalData, CollectionLevelsFromText) {
    AnimalData d;
    d.setMaskAnimal(std::string("0Az!"));
    EXPECT_EQ(d.getMaskLevels()[0], 0);
    EXPECT_EQ(d.getMaskLevels()[1], 10);
    EXPECT_EQ(d.getMaskLevels()[2], 61);
    EXPECT_EQ(d.getMaskLevels()[3], 0) << "an unknown character";
    EXPECT_EQ(d.getMatchLevel(1), 10);
    EXPECT_EQ(d.getMatchLevel(2), 0) << "levels above 50 read 0";
    for (int slot = 4; slot < 200; ++slot) ASSERT_EQ(d.getMatchLevel(slot), 0) << slot;
    EXPECT_EQ(d.getMatchLevel(200), 0);
    EXPECT_EQ(d.getMatchLevel(-1), 0);
}

// A text that is not empty replaces the whole table, so a short one resets the slots behind it. An
// empty one is ignored and keeps the old levels.
TEST(AnimalData, EveryCollectionCharacterHasItsLevel) {
    const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    AnimalData d;
    d.setMaskAnimal(digits);
    for (size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(d.getMaskLevels()[i], i) << digits[i];
    d.setMaskAnimal("");
    EXPECT_EQ(d.getMaskLevels()[61], 61) << "empty text changes nothing";
    d.setMaskAnimal("1");
    EXPECT_EQ(d.getMaskLevels()[0], 1);
    EXPECT_EQ(d.getMaskLevels()[61], 0) << "a new text clears every slot first";
    d.setMaskAnimal(std::string(300, 'z'));
    EXPECT_EQ(d.getMaskLevels()[199], 61) << "only 200 slots are read";
}

// The bonus rises at levels 1, 10, 25 and 50, and each pair of cases tests both sides of a step.
// getMatchAdd takes a slot and not a level: slot 2 holds P, which is 25, and gives 500.
TEST(AnimalData, CollectionBonuses) {
    struct Case {
        int level, bonus;
    } cases[] = {{0, 0}, {1, 100}, {9, 100}, {10, 300}, {24, 300}, {25, 500}, {49, 500}, {50, 1000}, {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(AnimalData::getMatchRateAdd(c.level), c.bonus) << c.level;
    AnimalData d;
    d.setMaskAnimal("0AP");  // 0, 10, 25
    EXPECT_EQ(d.getMatchAdd(1), 300);
    EXPECT_EQ(d.getMatchAdd(2), 500);
    EXPECT_EQ(d.getMatchAdd(201), 0);
}

// The kind is looked up first and its nMask is then the index into the text. Slot 7 lies behind a
// text of seven characters, which fills slots 0 to 6.
TEST(AnimalData, KindCollectionLevelGoesThroughItsSlot) {
    DataPoolEnv env;
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->loadBaseData());
    AnimalData& d = pool->m_myAnimalData;
    d.setMaskAnimal("0000090");  // slot 5: 9
    EXPECT_EQ(d.havaMaskAnimal(DataPoolEnv::kKindAdult), 9) << "nMask 5";
    EXPECT_EQ(d.havaMaskAnimal(DataPoolEnv::kKindSmall), 0) << "nMask 7 beyond the text";
    EXPECT_EQ(d.havaMaskAnimal(4242), 0) << "unknown kind";
}

TEST(AnimalData, WithoutAPoolCountsUseTheDefaultsAndMakeNone) {
    // peekInstance looks without creating a pool, unlike getInsance. The test is meaningful only
    // if earlier tests have destroyed theirs, and the last line checks that counting did not
    // create one.
    ASSERT_EQ(CDataPool::peekInstance(), nullptr);
    const tag_base_animal_info k = kind(3, 2);
    AnimalData d;
    d.addActiveAnimal(animal(1, &k));
    d.addActiveAnimal(pet(2));
    EXPECT_EQ(d.getAnimalPopulation(), 2 + 30) << "a pet counts the default parameter";
    EXPECT_EQ(d.getLeavePopulation(), -32);
    EXPECT_EQ(d.havaMaskAnimal(1001), 0);
    EXPECT_EQ(CDataPool::peekInstance(), nullptr);
}
