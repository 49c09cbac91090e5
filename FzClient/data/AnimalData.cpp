/*
 * Holds a ranch's active animals and eggs in two owning lists, together with the picked id and the
 * collection levels. Lookups return plain pointers into the lists, which die when the record is
 * erased, so the pick is stored as an id and resolved again on each request. Every change to the
 * active list takes a new revision, which lets a reader notice that what it derived from the list
 * is out of date; egg changes do not. Population and kind lookups go through the owner, with
 * defaults when there is none.
 */
#include "FzClient/data/AnimalData.h"

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/IAnimalDataOwner.h"
#include "FzClient/data/SceneConfig.h"

#include <algorithm>
#include <atomic>

namespace GEngine {

namespace {

const auto byId = [](const Animal& a) { return a.uID; };

// An animal without a kind, or whose kind has a negative last stage, never counts as mature. With
// MaxSeason 4, season 5 is the first mature one.
bool isMature(const Animal& a) {
    return a.pKind && a.pKind->MaxSeason >= 0 && a.uCurSeason > static_cast<uint32_t>(a.pKind->MaxSeason);
}

} // namespace

Animal* AnimalData::valueActiveAnimalById(uint32_t id) const { return valueOwnedById(m_vecActive, id, byId); }

Animal* AnimalData::valueEggAnimalById(uint32_t id) const { return valueOwnedById(m_vecEgg, id, byId); }

// An empty mask matches the first animal when every bit is asked for, but none when any is set.
Animal* AnimalData::hasThisAnimal(unsigned mask, bool any) const {
    const findAnimalByFlag match{mask, any};
    for (const auto& a : m_vecActive)
        if (match(*a)) return a.get();
    return nullptr;
}

// The first animal's predecessor is the last one; a lone animal is its own neighbour. findOwned
// returning the list size means the id is absent, and that test also keeps the index arithmetic
// off an empty list.
Animal* AnimalData::valuePrvActiveAnimalById(uint32_t id) const {
    const size_t i = findOwned(m_vecActive, id, byId);
    if (i == m_vecActive.size()) return nullptr;
    return m_vecActive[i == 0 ? m_vecActive.size() - 1 : i - 1].get();
}

Animal* AnimalData::valueNextActiveAnimalById(uint32_t id) const {
    const size_t i = findOwned(m_vecActive, id, byId);
    if (i == m_vecActive.size()) return nullptr;
    return m_vecActive[(i + 1) % m_vecActive.size()].get();
}

// One counter serves all lists, so two lists cannot show the same revision. Starting from 1 leaves
// 0 free for a reader that has seen no list yet. Relaxed order is enough since only the number's
// uniqueness matters.
uint64_t AnimalData::nextRevision() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

Animal* AnimalData::addActiveAnimal(std::unique_ptr<Animal> animal) {
    if (!animal) return nullptr;
    m_vecActive.push_back(std::move(animal));
    changed();
    return m_vecActive.back().get();
}

Animal* AnimalData::addEggAnimal(std::unique_ptr<Animal> egg) {
    if (!egg) return nullptr;
    m_vecEgg.push_back(std::move(egg));
    return m_vecEgg.back().get();
}

std::unique_ptr<Animal> AnimalData::eraseActiveAnimalById(uint32_t id, bool del) {
    const size_t i = findOwned(m_vecActive, id, byId);
    if (i == m_vecActive.size()) return nullptr;
    // Ownership moves out before the slot is erased, so the record survives the erase and can be
    // handed back.
    std::unique_ptr<Animal> taken = std::move(m_vecActive[i]);
    m_vecActive.erase(m_vecActive.begin() + static_cast<std::ptrdiff_t>(i));
    changed();
    if (del) taken.reset();
    return taken;
}

void AnimalData::clearMatureAnimal() {
    m_vecActive.erase(std::remove_if(m_vecActive.begin(), m_vecActive.end(),
                                     [](const std::unique_ptr<Animal>& a) { return isMature(*a); }),
                      m_vecActive.end());
    // The revision moves on even when nothing was removed.
    changed();
}

// An empty keep list deletes all animals of the chosen sort; those of the other sort stay
// untouched.
void AnimalData::delOutRangedAnimal(const std::vector<uint32_t>& keep, bool pets) {
    m_vecActive.erase(std::remove_if(m_vecActive.begin(), m_vecActive.end(),
                                     [&](const std::unique_ptr<Animal>& a) {
                                         if (a->isPet() != pets) return false;
                                         return std::find(keep.begin(), keep.end(), a->uID) == keep.end();
                                     }),
                      m_vecActive.end());
    changed();
}

// Compares addresses instead of ids, so of two records sharing an id only the listed one stays.
// The pointers are only compared, not followed.
void AnimalData::delOutRangedAnimal(const std::vector<Animal*>& keep, bool pets) {
    m_vecActive.erase(std::remove_if(m_vecActive.begin(), m_vecActive.end(),
                                     [&](const std::unique_ptr<Animal>& a) {
                                         if (a->isPet() != pets) return false;
                                         return std::find(keep.begin(), keep.end(), a.get()) == keep.end();
                                     }),
                      m_vecActive.end());
    changed();
}

void AnimalData::createObject3D() {
    for (auto& a : m_vecActive) a->createObject3D();
    for (auto& e : m_vecEgg) e->createObject3D();
}

void AnimalData::clearObject3D() {
    for (auto& a : m_vecActive) a->removeObject3D();
    for (auto& e : m_vecEgg) e->removeObject3D();
}

Animal* AnimalData::getPickAnimal() {
    if (m_nPickId == kNoPick) return nullptr;
    // Negative ids are sorted out before the cast, which would otherwise turn them into large
    // valid-looking ids.
    Animal* a = m_nPickId < 0 ? nullptr : valueActiveAnimalById(static_cast<uint32_t>(m_nPickId));
    if (!a) m_nPickId = kNoPick;
    return a;
}

int AnimalData::getAnimalSizeBySex(bool male) const {
    const int want = male ? 1 : 0;
    int n = 0;
    for (const auto& a : m_vecActive)
        if (!a->isPet() && a->nSex == want) ++n;
    return n;
}

int AnimalData::getActiveAnimalNumByEarth(int earth) const {
    int n = 0;
    for (const auto& a : m_vecActive)
        if (!a->isPet() && a->pKind && a->pKind->nEarth == earth) ++n;
    return n;
}

// A pet's own nSize is ignored in favour of the owner's common pet size.
int AnimalData::getAnimalPopulation() const {
    const int petSize = m_pOwner ? m_pOwner->animalPetSize() : kDefaultSceneParam;
    int sum = 0;
    for (const auto& a : m_vecActive) sum += a->isPet() ? petSize : a->nSize;
    return sum;
}

// May be negative when the ranch is over its limit. The difference is taken in 64 bits and
// clamped, so an extreme limit cannot wrap the int result.
int AnimalData::getLeavePopulation() const {
    const int64_t limit = m_pOwner ? m_pOwner->ownFeedLevel() : 0;
    const int64_t left = limit - getAnimalPopulation();
    return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, left)));
}

void AnimalData::setMaskAnimal(const std::string& text) {
    if (text.empty()) return;
    std::fill(std::begin(m_cMaskLevel), std::end(m_cMaskLevel), 0);
    // Text beyond 200 characters is ignored, and slots past a shorter text stay at the 0 just
    // filled in. "A5z", for example, gives 10, 5 and 61.
    const size_t n = std::min<size_t>(text.size(), kMaskSlots);
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        int level = 0;
        if (c >= '0' && c <= '9') level = c - '0';
        else if (c >= 'A' && c <= 'Z') level = c - 'A' + 10;
        else if (c >= 'a' && c <= 'z') level = c - 'a' + 36;
        m_cMaskLevel[i] = static_cast<unsigned char>(level);
    }
}

int AnimalData::getMatchLevel(int slot) const {
    if (slot < 0 || slot >= kMaskSlots) return 0;
    const int level = m_cMaskLevel[slot];
    return level > 50 ? 0 : level;
}

// Steps by level: 1 to 9 give 100, 10 to 24 give 300, 25 to 49 give 500, and 50 gives 1000.
int AnimalData::getMatchRateAdd(int level) {
    if (level > 49) return 1000;
    if (level > 24) return 500;
    if (level > 9) return 300;
    if (level > 0) return 100;
    return 0;
}

int AnimalData::getMatchAdd(int slot) const { return getMatchRateAdd(getMatchLevel(slot)); }

int AnimalData::havaMaskAnimal(uint32_t kindId) const {
    const tag_base_animal_info* kind = m_pOwner ? m_pOwner->animalKind(kindId) : nullptr;
    // The slot is compared unsigned before the cast to int, so a large nMask cannot turn into a
    // negative index.
    if (!kind || kind->nMask >= static_cast<uint32_t>(kMaskSlots)) return 0;
    return getMatchLevel(static_cast<int>(kind->nMask));
}

// Uses the stored levels directly, so one above 50 counts here although getMatchLevel reports 0.
// Slot 5 at level 3 adds 3 << 1, which is 6.
int AnimalData::getCollectionScore() const {
    int score = 0;
    for (int slot = 0; slot < kMaskSlots; ++slot) score += m_cMaskLevel[slot] << (slot % 4);
    return score;
}

} // namespace GEngine
