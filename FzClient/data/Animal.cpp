/*
 * Turns the fields of a server reply into state bits and running countdowns, and ties the record
 * to its scene actor. The reply fields must be filled before setAnimalFlag derives the bits, and
 * updateTime has to follow fresh countdown values, because the getters subtract the time passed
 * since that base. The constructor already requests an actor, but only createObject3D marks the
 * placement as pending.
 */
#include "FzClient/data/Animal.h"

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IAnimalActor.h"
#include "FzClient/data/IAnimalActorFactory.h"
#include "FzCore/base/CTimer.h"

namespace GEngine {

namespace {

int64_t nowMs() { return static_cast<int64_t>(CTimer::getRealTime()); }

} // namespace

Animal::Animal(ISceneManager* manager) : m_pSceneMgr(manager) {
    nCreateTime = nTimeBase = nowMs();
    // The factory sees this object with its reply fields still at their defaults: pKind is null
    // and uID is 0.
    if (IAnimalActorFactory* factory = CDataPool::getAnimalActorFactory())
        m_pActor = factory->createActor(manager, this);
}

Animal::~Animal() { destroyActor(); }

// The member is cleared before the call, so code reached from the actor's teardown finds no actor
// here and cannot destroy it twice.
void Animal::destroyActor() {
    if (m_pActor) {
        IAnimalActor* actor = m_pActor;
        m_pActor = nullptr;
        actor->destroyActor();
    }
}

void Animal::createObject3D() {
    destroyActor();
    if (IAnimalActorFactory* factory = CDataPool::getAnimalActorFactory())
        m_pActor = factory->createActor(m_pSceneMgr, this);
    bPlacePending = true;
}

void Animal::removeObject3D() {
    destroyActor();
    bPlacePending = false;
}

void Animal::setObject3DId(int id) {
    if (m_pActor) m_pActor->setNodeId(id);
}

void Animal::autoSetModelId() {
    if (m_pActor) m_pActor->autoSetModelId();
}

void Animal::updateBillBoard() {
    if (m_pActor) m_pActor->updateBillBoard();
}

Pet& Animal::makePet() {
    if (!pPet) pPet = std::make_unique<Pet>();
    return *pPet;
}

// Sets one of the pair and clears the other, so an evaluated bit is always answered yes or no.
// FLAG_PET (0x100) switched off, for example, sets 0x100000 in uNotFlag.
void Animal::setFlagBit(uint32_t bit, bool on) {
    if (on) {
        uFlag |= bit;
        uNotFlag &= ~complementOf(bit);
    } else {
        uFlag &= ~bit;
        uNotFlag |= complementOf(bit);
    }
}

// Leaves the bit neither set nor denied, so masks asking for either answer fail.
void Animal::clearFlagBit(uint32_t bit) {
    uFlag &= ~bit;
    uNotFlag &= ~complementOf(bit);
}

void Animal::setAnimalFlag() {
    if (pPet) {
        setFlagBit(FLAG_PET, true);
        setFlagBit(FLAG_PET_SLEEP, pPet->uPetSleep != 0);
        // The remaining bits are not evaluated for a pet and keep their former values.
        return;
    }
    setFlagBit(FLAG_PET, false);
    if (nSex != 0) {
        setFlagBit(FLAG_MALE, true);
        // Not evaluated for males: a record that changed sex must not keep the
        // female's answer.
        clearFlagBit(FLAG_CAN_BEAR);
    } else {
        setFlagBit(FLAG_MALE, false);
        setFlagBit(FLAG_CAN_BEAR, uCanBear != 0);
    }
    setFlagBit(FLAG_SICK, uSick != 0);
    setFlagBit(FLAG_HUNGRY, uHunger != 0);
    setFlagBit(FLAG_NEED_SEX, uNeedSex != 0);
    setFlagBit(FLAG_WAIT, uWait != 0);
    setFlagBit(FLAG_BEAR, uBear != 0);
    setFlagBit(FLAG_LIGATION, uLigation != 0);
    if (pKind) {
        // Clamped because a negative limit cast to unsigned would become huge and no season could
        // exceed it.
        const uint32_t maxSeason = pKind->MaxSeason < 0 ? 0u : static_cast<uint32_t>(pKind->MaxSeason);
        setFlagBit(FLAG_MATURE, uCurSeason > maxSeason);
        // Reads FLAG_WAIT from uFlag, so it must come after that bit is set above.
        setFlagBit(FLAG_YOUNG, uCurSeason < 3 || (uCurSeason == 3 && (uFlag & FLAG_WAIT) != 0));
    } else {
        setFlagBit(FLAG_MATURE, false);
        setFlagBit(FLAG_YOUNG, false);
    }
}

bool Animal::hasThisAnimla(unsigned mask) const { return ((uFlag | uNotFlag) & mask) == mask; }

bool Animal::hasThisAnimalOnlyOneFlag(int mask) const {
    return ((uFlag | uNotFlag) & static_cast<uint32_t>(mask)) != 0;
}

void Animal::updateTime() { nTimeBase = nowMs(); }

// Whole seconds are subtracted: 10 stored and 3500 ms elapsed give 7, while 2 stored gives 1.
uint32_t Animal::countDown(uint32_t stored) const {
    // Signed: a clock stepped back gives a negative span, which counts as none.
    const int64_t elapsed = nowMs() - nTimeBase;
    if (elapsed < 1000) return stored;
    const int64_t left = static_cast<int64_t>(stored) - elapsed / 1000;
    return left >= 1 ? static_cast<uint32_t>(left) : 1u;
}

// Zero is kept apart because countDown would turn it into 1 after the first second.
uint32_t Animal::getNextFeedTime() const { return uNextFeed == 0 ? 0u : countDown(uNextFeed); }

uint32_t Animal::getBearTime() const { return countDown(uBearTime); }

uint32_t Animal::getLeftTime() const { return uLeftTime > kNoLeftTime ? kNoLeftTime : countDown(uLeftTime); }

} // namespace GEngine
