#pragma once
#include <string>
#include <vector>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class CUIMouseListener;
class SpinEventDelegate;
class SpinFrame;

// One action button of a detail panel: its picture, listener (owned by the button
// once made), view id (-1: none) and size (0: 64 x 32). The caption is not shown.
struct tag_state_btn_info {
    std::string caption;
    int textureId = 0;
    CUIMouseListener* listener = nullptr;
    int viewId = -1;
    int width = 0;
    int height = 0;
};

// Base of the shop's and the store's detail panels: the builders of their title,
// text lines, action row, count spinner and the money row with the player's gold
// and QvB.
class ItemStateFrame : public CFrame {
public:
    static constexpr int kActionRowId = 400;
    static constexpr int kGoldIconId = 50;
    static constexpr int kPressedTexture = 8160;
    static constexpr int kGoldIcon = 2100001;
    static constexpr int kQvBIcon = 2100002;

    ItemStateFrame();
    ~ItemStateFrame() override;

    // A button with that picture and the common pressed picture, w x h (64 x 32 for 0).
    CButton* createStateBtn(int texture, int w, int h);
    // A one-line text of the panels added to parent, below anchor when given.
    CTextView* createTextView(CView* parent, CView* anchor, int viewId);
    // The centred title line at the top of parent.
    CStatic* createTitleText(CView* parent, const std::string& text);
    // The money row (not added): gold icon and amount at the left, QvB at the right.
    CView* createMoneyState();
    // The money row added at the bottom of the panel.
    CView* addBottomState();
    // The row of buttons just above anchor, added to the panel; null without buttons.
    CView* createActionButton(CView* anchor, const std::vector<tag_state_btn_info>* buttons);
    // A count spinner added to parent, repeating while held; the delegate is owned by it.
    SpinFrame* createSpinFrame(CView* parent, SpinEventDelegate* delegate);
    // The player's gold and QvB into the money row.
    void updateUserMoneyState();

    CStatic* getGoldText() const { return m_pGoldText; }
    CStatic* getQvBText() const { return m_pQvBText; }

protected:
    // Every child view goes; so does the money row.
    void removeAllStates();

    CStatic* m_pGoldText;
    CStatic* m_pQvBText;
};

} // namespace GEngine
