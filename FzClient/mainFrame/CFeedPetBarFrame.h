#pragma once
#include "FzClient/commctrl/CommandBar.h"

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

} // namespace GEngine
