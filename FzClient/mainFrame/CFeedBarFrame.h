#pragma once
#include <string>

#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/data/WhoseRanch.h"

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

} // namespace GEngine
