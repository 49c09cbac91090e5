#pragma once
#include "FzClient/data/DataTypes.h"

namespace GEngine {

struct tag_base_pack_data;
struct tag_base_shop_data;

// What a paged goods grid tells the panel beside it. The index is the item's place
// in the whole list of its kind ((page - 1) x 10 + position); touched is true when
// the player's touch chose the cell, false when the grid chose it itself after
// building a page. Every slot does nothing unless overridden; the grid that holds
// a delegate owns it. Called under the game lock; the item is good only during
// the call.
class GridDataDelegate {
public:
    virtual void didRecvShopGridData(unsigned index, tag_base_shop_data* item, e_shop_act kind, bool touched) {
        (void)index, (void)item, (void)kind, (void)touched;
    }
    virtual void didRecvStoreGridData(unsigned index, tag_base_pack_data* item, e_package_act kind, bool touched) {
        (void)index, (void)item, (void)kind, (void)touched;
    }
    // Kept for a grid of compound goods; nothing calls it.
    virtual void didRecvCompoundGridData(unsigned index, tag_base_pack_data* item) { (void)index, (void)item; }
    virtual void didRecvPhotoSetGridData(unsigned index, unsigned pictureId) { (void)index, (void)pictureId; }
    virtual void didRecvTaskGridData(unsigned index) { (void)index; }
    // The shown kind's list is empty: a store passes its kind and 0, a shop 0 and
    // its kind.
    virtual void didRecvEmptyData(e_package_act packKind, e_shop_act shopKind) { (void)packKind, (void)shopKind; }
    virtual ~GridDataDelegate() = default;
};

} // namespace GEngine
