/*
 * Buckets the herd's ground positions into square cells of a hash map, so a step can ask for its
 * neighbours instead of scanning the list. build fills everything from one snapshot and stamps it
 * with the list's address, revision and epoch, which current compares later. Between builds, moved
 * shifts a single index by remove and then insert. m_entries remembers the keys an index was filed
 * under, so taking it out needs no search through the cells.
 */
#include "FzClient/CHerdGrid.h"

#include <algorithm>
#include <cmath>

#include "FzClient/data/AnimalData.h"

namespace GEngine {

namespace {
// Cells are kept within this many of the origin; a point further out shares the
// edge cell, which only makes that cell hold more.
constexpr double kCellLimit = 1 << 28;
} // namespace

// Starts at 0 while m_epoch starts with all bits set, so a grid that was never built does not
// match.
std::atomic<uint64_t> CHerdGrid::s_epoch{0};

CHerdGrid& CHerdGrid::shared() {
    static CHerdGrid grid;
    return grid;
}

bool CHerdGrid::finite(const Vector3df& p) { return std::isfinite(p.x) && std::isfinite(p.z); }

// Floor, not truncation: with cells 128 wide, -1 lands in cell -1 and 300 in cell 2. The clamp
// comes before the cast because converting a double outside the int32 range is undefined. NaN must
// be kept out by the caller, through finite.
int32_t CHerdGrid::cellOf(float v) const {
    const double c = std::floor(static_cast<double>(v) / m_cell);
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

bool CHerdGrid::current(const AnimalData& data) const {
    return &data == m_data && data.revision() == m_revision && s_epoch.load(std::memory_order_relaxed) == m_epoch;
}

void CHerdGrid::build(const AnimalData& data, const std::vector<Ground>& herd) {
    m_data = &data;
    m_revision = data.revision();
    m_epoch = s_epoch.load(std::memory_order_relaxed);
    m_index.clear();
    m_cells.clear();
    m_loose.clear();
    // The shorter of the two counts, so neither the list nor herd is read past its end.
    const int n = std::min(data.getActiveAniamlSize(), static_cast<int>(herd.size()));
    m_entries.assign(static_cast<size_t>(n), Entry{});
    // Needed before any insert, as the cell width follows from it: a largest radius of 50 gives
    // 100, while 10 or a herd without actors gives the minimum of 32, which also keeps cellOf from
    // dividing by zero.
    m_maxRadius = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The last of equal records wins, as a scan of the list would find it.
        m_index[data.valueActiveAnimalByIndex(i)] = i;
        if (herd[static_cast<size_t>(i)].actor) m_maxRadius = std::max(m_maxRadius, herd[static_cast<size_t>(i)].radius);
    }
    // A cell as wide as two of the largest animals: a step looks at a few cells.
    m_cell = std::max(32.0f, 2.0f * m_maxRadius);
    for (int i = 0; i < n; ++i) {
        const Ground& g = herd[static_cast<size_t>(i)];
        if (g.actor) insert(i, g.place, g.lastStep);
    }
}

int CHerdGrid::indexOf(const Animal* owner) const {
    const auto it = m_index.find(owner);
    return it == m_index.end() ? -1 : it->second;
}

// Most of the saving is here: a move that stays in the same two cells leaves the map alone. The
// placed test matters because an unfiled entry has keys of 0, which is also the key of cell (0,
// 0).
void CHerdGrid::moved(const Animal* owner, const Vector3df& place, const Vector3df& lastStep) {
    const int i = indexOf(owner);
    if (i < 0 || static_cast<size_t>(i) >= m_entries.size()) return;
    const Entry& e = m_entries[static_cast<size_t>(i)];
    if (e.placed && finite(place) && finite(lastStep) &&
        e.place == keyOf(cellOf(place.x), cellOf(place.z)) && e.last == keyOf(cellOf(lastStep.x), cellOf(lastStep.z)))
        return;
    remove(i);
    insert(i, place, lastStep);
}

// The index must not be filed already, so moved removes it first and build starts from empty
// cells. An animal whose two points lie in different cells is filed in both.
void CHerdGrid::insert(int index, const Vector3df& place, const Vector3df& lastStep) {
    Entry& e = m_entries[static_cast<size_t>(index)];
    e.placed = true;
    if (!finite(place) || !finite(lastStep)) {
        m_loose.push_back(index);
        e.place = e.last = 0;
        return;
    }
    e.place = keyOf(cellOf(place.x), cellOf(place.z));
    e.last = keyOf(cellOf(lastStep.x), cellOf(lastStep.z));
    m_cells[e.place].push_back(index);
    if (e.last != e.place) m_cells[e.last].push_back(index);
}

void CHerdGrid::removeFrom(Key key, int index) {
    const auto it = m_cells.find(key);
    if (it == m_cells.end()) return;
    std::vector<int>& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), index), v.end());
    // Emptied cells are dropped, or the map would grow with every cell ever walked through.
    if (v.empty()) m_cells.erase(it);
}

void CHerdGrid::remove(int index) {
    Entry& e = m_entries[static_cast<size_t>(index)];
    if (!e.placed) return;
    // The loose list is searched first: a loose entry's zero keys would otherwise point at the
    // real cell (0, 0).
    const auto loose = std::find(m_loose.begin(), m_loose.end(), index);
    if (loose != m_loose.end()) {
        m_loose.erase(loose);
    } else {
        removeFrom(e.place, index);
        if (e.last != e.place) removeFrom(e.last, index);
    }
    e.placed = false;
}

} // namespace GEngine
