#pragma once
#include <cstdint>
#include <memory>

#include "FzClient/data/DataTypes.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

struct tag_base_pack_data;

// What the store detail panel does with the goods it shows: the selection state
// (kind, index, object, the count of each kind, donate mode) and the actions of
// its buttons: hatch, sell, give, use a feed or a tool by its type, put up or
// take down a decoration, preview, go to the shop. Each checks what the client
// knows (own ranch, level, population, places), shows the refusal's text, or
// sends one item request. The shown goods are kept by kind and id and looked up
// again for every step. Under the game lock.
class StoreAction {
public:
    enum : int {
        TEXT_NOT_OWN_HATCH = 53104,
        TEXT_NO_KIND = 10018,
        TEXT_LEVEL_TITLE = 53119,
        TEXT_KIND_LEVEL = 53166,
        TEXT_NOTHING_TO_GIVE = 51011,
        TEXT_NOTHING_TO_SELL = 51012,
        TEXT_SALE_TITLE = 53156,
        TEXT_SELL_EGGS = 53152,
        TEXT_SELL_PRODUCTS = 53153,
        TEXT_ORNM_IN_USE_ELSEWHERE = 52006,
        TEXT_ORNM_UNUSED_ELSEWHERE = 52005,
        TEXT_TOOL_UNUSED_ELSEWHERE = 52007,
        TEXT_OWN_RANCH_ONLY = 52001,
        TEXT_OWN_RANCH_TRACK = 41084,
        TEXT_TRACK_THERE = 34091,
        TEXT_NOT_THAT_WEATHER = 41027,
        TEXT_NO_TRACK = 35091,
        TEXT_TRACK_ENDED = 53181,
        TEXT_EXCHANGE_QVB = 53326,
        TEXT_GOLD_SHORT = 53327,
        TEXT_OWN_ONLY = 53149,
        TEXT_PET_FEED_OWN_ONLY = 41093,
    };
    // What the rebuilt widgets of the shown kind keep: the base feed's or tool's
    // type, and a decoration's use and scene type.
    struct Record {
        int feedType = 0;
        int toolType = 0;
        bool inUse = false;
        int sceneType = 0;
    };

    StoreAction();

    // Widget record gone, every flag and donate mode cleared, nothing shown, every
    // count 1.
    void init();

    // The count of a kind (eggs' for any value that is not a kind) and of the shown kind.
    int& countOf(int kind);
    int getCount(int kind) const;
    int getCurSpinNum() const;

    // The shown goods, looked up again; null when they are gone.
    tag_base_pack_data* shownItem() const;

    // The buttons' handlers.
    void saleObj();
    // force: the listener of the box of a kind above the player's level (owned).
    void hatchAnimal(CUIMouseListener* force);
    void forceHatchAnimal();
    void useFeed();
    void gotoShop();
    void preivewTrack();
    void useProp();
    void userProp(int toolType, unsigned objId);
    void giftObj();
    void gotoCompose() {}
    void previewOrnm();
    void useOrnm();
    void sallAllObj() {}
    // The confirmation boxes of a sale of eggs and of products of a higher class,
    // with the listener of their button (owned; deleted when no box shows).
    void askSaleEggs(CUIMouseListener* sale);
    void askSaleProducts(CUIMouseListener* sale);
    void showSaleAllDialog();

    bool m_bHatched = false;
    bool m_bEmptyNotice = false;
    bool m_bChanged = false;
    unsigned m_nShownObjId = 0;
    int m_nShownIndex = -1;
    e_package_act m_eShownKind = static_cast<e_package_act>(0);
    e_package_act m_ePrevKind = static_cast<e_package_act>(0);
    std::unique_ptr<Record> m_pRecord;
    bool m_bDonate = false;
    bool m_bSpare = false;

private:
    // Hatch steps 1 and 5: own ranch and the free places of a limited kind; n is
    // capped to them. False (and the refusal shown) when the hatch cannot go.
    bool hatchPlaces(int& n) const;
    void sendHatch(int n);
    // The single-animal screen on the first animal of the ranch shown with every
    // bit of mask, with that second bar (0: none); refusal when there is none.
    void openAnimalScreen(uint32_t mask, int secondBar, int refusal);
    void useTool(int toolType, unsigned objId);

    int m_nCounts[5];
};

// The exchange box's button: gold for QvB with the tool of that id.
class ExchangeGoldtoQvBListener : public CUIMouseListener {
public:
    explicit ExchangeGoldtoQvBListener(unsigned objId) : m_nObjId(objId) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    unsigned m_nObjId;
};

} // namespace GEngine
