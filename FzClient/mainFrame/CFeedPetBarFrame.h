#pragma once
#include <string>

#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CFeedCellFrame;

// The pop-up over the pet bar's feed button: the pet base feed first (when the
// base data has one), then one cell per pet special feed, each with its picture
// and how many the player holds. A tap feeds the picked pet or offers the feed in
// the shop.
class CFeedPetBarFrame : public CommandBar {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 56;
    // Texts.
    enum {
        TEXT_NOT_A_PET = 34043,
        TEXT_NOT_HELD = 34042,
        TEXT_FULL = 53001,
        TEXT_ASLEEP = 53073,
        TEXT_FED = 51005,
    };
    // The pet base feed's type.
    static constexpr int kBaseFeedType = 4;

    CFeedPetBarFrame();

    void onCreate() override;
    // Showing refreshes the cells first.
    void setVisible(bool visible) override;

    void updataFeedBar();
    // A cell was tapped: the base feed, or a special feed.
    void processFeed(unsigned feedId, bool baseFeed);
    void processBaseFeed();
    void processSpacialFeed(unsigned feedId);

    CFeedCellFrame* getCell(unsigned index);

private:
    void createFeedBar();
    // The feed the player lacks, offered in the shop.
    void offer(unsigned feedId);
};

// A cell of the pet feed bar: the bar, the feed and whether it is the base feed.
class CFeedPetBarListener : public CUIMouseListener {
public:
    CFeedPetBarListener(CFeedPetBarFrame* bar, unsigned feedId, bool baseFeed)
        : m_pBar(bar), m_nFeedId(feedId), m_bBaseFeed(baseFeed) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getFeedId() const { return m_nFeedId; }
    bool isBaseFeed() const { return m_bBaseFeed; }

private:
    CFeedPetBarFrame* m_pBar;  // holds the cell that holds this listener
    unsigned m_nFeedId;
    bool m_bBaseFeed;
};

// The replies to a pet fed with the base feed or a special feed: the bar and the
// single-animal screen show the new state, and the reward is toasted. Runs on the
// HTTP worker under the game lock.
class AddPetSpecialFeedDelegate : public GoodsActionDelegate {
public:
    // bar: the pet feed bar that sent it; it lives as long as the single-animal screen.
    explicit AddPetSpecialFeedDelegate(CFeedPetBarFrame* bar) : m_pBar(bar) {}

    void didAddBaseFeed(e_whose_ranch whose, unsigned int num, unsigned int exp) override;
    void didAddPetSpecialFeed(unsigned int gold, unsigned int exp, std::string& text) override;

private:
    void refresh(unsigned int exp);

    CFeedPetBarFrame* m_pBar;
};

} // namespace GEngine
