#pragma once
#include <string>

#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CFeedCellFrame;

// The pop-up over a unit bar's feed button: one cell per special feed for animals
// (its picture, how many the player holds, how long it lasts). A tap feeds the
// picked animal of the ranch on screen when the player holds the feed, or offers it
// in the shop. Feed 10925 is not offered on a friend's ranch.
class CFeedBarFrame : public CommandBar {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 66;
    static constexpr int kFirstCellId = 301;
    static constexpr unsigned kOwnOnlyFeed = 10925;
    // Texts.
    enum {
        TEXT_EATING = 34043,
        TEXT_HUNGRY = 34044,
        TEXT_PAST_LAST_STAGE = 34045,
        TEXT_WAITING = 34046,
        TEXT_BEARING = 34048,
        TEXT_NOT_HELD = 34042,
        TEXT_FRIEND_FEED_LEVEL = 53199,
        TEXT_FRIEND_LEVEL_GAP = 53377,
        TEXT_DURATION = 53171,
        TEXT_FED = 51005,
    };

    explicit CFeedBarFrame(e_whose_ranch whose);

    void onCreate() override;
    // Showing refreshes the cells first.
    void setVisible(bool visible) override;

    // Counts and texts of the cells from the data pool again.
    void updataFeedBar();
    // Text 53171 with the hours of a duration in seconds (5400 gives 1.5).
    static void setTime(int seconds, std::string& out);

    // A cell was tapped.
    void processFeed(unsigned feedId);

    e_whose_ranch getWhose() const { return m_eWhose; }
    // The cell at that position, or null.
    CFeedCellFrame* getCell(unsigned index);

private:
    void createFeedBar();

    e_whose_ranch m_eWhose;
};

// A cell of the animal feed bar: the bar and the feed.
class CFeedBarListener : public CUIMouseListener {
public:
    CFeedBarListener(CFeedBarFrame* bar, unsigned feedId) : m_pBar(bar), m_nFeedId(feedId) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getFeedId() const { return m_nFeedId; }

private:
    CFeedBarFrame* m_pBar;  // holds the cell that holds this listener
    unsigned m_nFeedId;
};

// The reply to a special feed given to an animal: the bar, the main screen's
// status bar and the single-animal screen show the new state, and the reward is
// toasted. Runs on the HTTP worker under the game lock.
class AddSpecialFeedDelegate : public GoodsActionDelegate {
public:
    // The main-screen refresh step of the status bar.
    static constexpr unsigned kStatusBarStep = 256;

    // bar: the feed bar that sent it; it lives as long as the single-animal screen.
    explicit AddSpecialFeedDelegate(CFeedBarFrame* bar) : m_pBar(bar) {}

    void didAddSpecialFeed(int objId, int animalId, e_whose_ranch whose, unsigned int exp) override;

private:
    CFeedBarFrame* m_pBar;
};

} // namespace GEngine
