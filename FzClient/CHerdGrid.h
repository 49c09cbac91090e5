#pragma once
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "FzCore/math/Vector3d.h"

namespace GEngine {

class Animal;
class AnimalData;

// The actors of the shown ranch bucketed by where they stand on the ground (their
// place and their last step), so that a step asks only the animals near it
// whether it walks into them: a frame's steps cost in proportion to the herd, not
// its square. It keeps list indices, never pointers; the caller looks the
// candidates up in the list again and decides with its own test.
//
// The actors report every change of their place or last step (moved); a change of
// the active list, a new or destroyed actor or a new model (its radius) makes the
// next step build the grid again. Frame thread, under the game lock.
class CHerdGrid {
public:
    // The one grid of the process (it holds no pointer it would follow).
    static CHerdGrid& shared();
    // The actors or their sizes changed: the grid is out of date.
    static void invalidate() { s_epoch.fetch_add(1, std::memory_order_relaxed); }

    // Where one animal of the list stands (actor: it has one to bucket).
    struct Ground {
        bool actor = false;
        Vector3df place, lastStep;
        float radius = 0.0f;
    };
    // Whether the grid was built for that list as it is now.
    bool current(const AnimalData& data) const;
    // Builds the grid for the list, herd[i] being where its animal i stands.
    void build(const AnimalData& data, const std::vector<Ground>& herd);
    // The list index of the record when the grid holds it, else -1.
    int indexOf(const Animal* owner) const;
    // An actor's place or last step changed.
    void moved(const Animal* owner, const Vector3df& place, const Vector3df& lastStep);
    // Every list index whose place or last step may lie less than reach away from
    // p on the ground (an index may come more than once); false, with nothing
    // given, when the grid cannot answer for p (not a finite point, or a reach
    // wider than the grid is worth), so the caller asks every animal.
    template <class Visit>
    bool visitNear(const Vector3df& p, float reach, Visit visit) const;
    // The largest radius of the actors as built.
    float maxRadius() const { return m_maxRadius; }

private:
    using Key = int64_t;
    struct Entry {
        Key place = 0, last = 0;
        bool placed = false;  // has an actor and was bucketed
    };

    static Key keyOf(int32_t cx, int32_t cz) {
        return static_cast<Key>((static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz));
    }
    int32_t cellOf(float v) const;
    // Loose entries (a coordinate that is not finite) are looked at by every query.
    static bool finite(const Vector3df& p);
    void insert(int index, const Vector3df& place, const Vector3df& lastStep);
    void remove(int index);
    void removeFrom(Key key, int index);

    static std::atomic<uint64_t> s_epoch;

    const AnimalData* m_data = nullptr;
    uint64_t m_revision = 0;
    uint64_t m_epoch = ~uint64_t{0};
    float m_cell = 128.0f;
    float m_maxRadius = 0.0f;
    std::unordered_map<const Animal*, int> m_index;
    std::vector<Entry> m_entries;
    std::unordered_map<Key, std::vector<int>> m_cells;
    std::vector<int> m_loose;
};

template <class Visit>
bool CHerdGrid::visitNear(const Vector3df& p, float reach, Visit visit) const {
    if (!finite(p) || !(reach >= 0.0f) || reach > 16.0f * m_cell) return false;
    const int32_t x0 = cellOf(p.x - reach), x1 = cellOf(p.x + reach);
    const int32_t z0 = cellOf(p.z - reach), z1 = cellOf(p.z + reach);
    for (int64_t cx = x0; cx <= x1; ++cx)
        for (int64_t cz = z0; cz <= z1; ++cz) {
            const auto it = m_cells.find(keyOf(static_cast<int32_t>(cx), static_cast<int32_t>(cz)));
            if (it == m_cells.end()) continue;
            for (int i : it->second) visit(i);
        }
    for (int i : m_loose) visit(i);
    return true;
}

} // namespace GEngine
