/*
 * Turns the centre's platform list into table rows and writes the player's pick back into the
 * centre. Row numbers index the live list at each call and nothing is cached, so a change to that
 * list moves the rows at once. The constructor may already shorten it for a tablet.
 */
#include "AccessPlat/PlatChooser.h"

#include "AccessPlat/PlatCenter.h"
#include "FzClient/data/ActSystemType.h"

namespace GEngine {

PlatChooser::PlatChooser(PlatCenter& center, e_device_idiom idiom) : m_center(center), m_idiom(idiom) {
    if (m_idiom != DEVICE_IDIOM_TABLET) return;
    auto& list = m_center.platInfoArr();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->platId == ACT_SYS_91) {
            // The loop has to stop here, as the erase invalidates its iterator.
            list.erase(it);
            break;
        }
}

int PlatChooser::rowCount() const { return static_cast<int>(m_center.platInfoArr().size()) + 1; }

std::string PlatChooser::rowText(int row) const {
    if (row < 0 || row >= rowCount()) return std::string();
    if (isBackRow(row)) return kBackText;
    return m_center.platInfoArr()[static_cast<size_t>(row)].platName;
}

bool PlatChooser::select(int row) {
    // The last row is the back row: with two platforms, rows 0 and 1 can be selected and row 2
    // cannot.
    if (row < 0 || row >= rowCount() - 1) return false;
    const int type = m_center.platInfoArr()[static_cast<size_t>(row)].platId;
    m_center.setPlatType(type);
    m_center.setFirstBootPlat(type);
    m_center.writePlatInfo();
    return true;
}

PlatChooser::Geometry PlatChooser::geometry() const {
    return m_idiom == DEVICE_IDIOM_TABLET ? Geometry{600, 60, 100} : Geometry{320, 38, 40};
}

PlatChooser::Rect PlatChooser::tableRect(int longSide, int shortSide) const {
    const Geometry g = geometry();
    const int rows = rowCount() * g.rowHeight;
    return Rect{(longSide - g.rowWidth) / 2, (shortSide - rows) / 2, g.rowWidth, g.extraHeight + rows};
}

} // namespace GEngine
