#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The plain title-and-text box (view id 36): a match's description line, an
// atlas task's whole reward or description; modal while shown. Made once, kept
// hidden.
// Under the game lock.
class CMsgDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 320;
    static constexpr int kBoardHeight = 200;
    static constexpr int kOkTexture = 8124;
    static constexpr int kOkId = 3601;
    static constexpr int kTitleId = 3602;
    static constexpr int kTextId = 3603;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Both texts set, shown.
    void showMsgDialog(const std::string& title, const std::string& text);
    void hideMsgDialog();

    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getText() const { return m_pText; }

private:
    CTextView* m_pTitle = nullptr;
    CTextView* m_pText = nullptr;
    CButton* m_pOk = nullptr;
};

} // namespace GEngine
