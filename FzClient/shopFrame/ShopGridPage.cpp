/*
 * Keeps a page and position for each kind; a value that is no kind shares slot 0.
 */
#include "FzClient/shopFrame/ShopGridPage.h"

#include "FzClient/data/DataTypes.h"

namespace GEngine {

void ShopGridPage::reset() {
    for (int i = 0; i < 5; ++i) {
        m_page[i] = 1;
        m_pos[i] = 0;
    }
}

int ShopGridPage::slot(int kind) {
    const int i = kindIndex(kind);
    return i < 0 ? 0 : i;
}

} // namespace GEngine
