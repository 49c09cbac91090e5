#pragma once
#include "FzClient/commctrl/CommandBar.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

// The mischief pop-up over the visited command bar: leave a track, make an
// animal ill.
class FridDestoryBar : public CommandBar {
public:
    enum {
        KIND_TRACK = 1,
        KIND_MAKE_ILL = 2,
        KIND_GOTO_SHOP = 3,
    };
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 48;
    // The tool type that leaves a track.
    static constexpr int kTrackToolType = 20;
    static constexpr int kHasTrackText = 34091;
    static constexpr int kNoToolTitle = 41045;
    static constexpr int kNoToolText = 41069;

    // owner: the command bar whose pop-up this is (not owned).
    explicit FridDestoryBar(CommandBar* owner);

    void onCreate() override;

    // A button (or the no-tool box's button), then the pop-up closes.
    void processCommand(int kind);
    void didTrackAct();
    void didAnimalIll();
    void didGotoShopAct();

    CommandBar* getOwner() const { return m_pOwner; }

private:
    void close();

    CommandBar* m_pOwner;
};

// A button of the mischief pop-up, or of the box it shows: the pop-up and a kind.
// The box may outlive the pop-up; a click then does nothing.
class FridDestoryBtnListener : public CUIMouseListener {
public:
    FridDestoryBtnListener(FridDestoryBar* bar, int kind);

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    FridDestoryBar* m_pBar; // not owned
    CViewGuard m_bar;
    int m_nKind;
};

} // namespace GEngine
