#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The compound's detail box (view 41): a title, a text and OK. Not modal.
class CompoundDetailDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 280;
    static constexpr int kBoardHeight = 220;
    static constexpr int kOkId = 4101;
    static constexpr int kOkTexture = 8124;

    CompoundDetailDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Both texts (GBK) copied and shown.
    void showDialog(const std::string& title, const std::string& body);
    void hidenDialog();

    const std::string& getTitleText() const { return m_title; }
    const std::string& getBodyText() const { return m_body; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getBody() const { return m_pBody; }
    CButton* getOkButton() const { return m_pOk; }

private:
    CTextView* m_pTitle = nullptr;
    CTextView* m_pBody = nullptr;
    CButton* m_pOk = nullptr;
    std::string m_title;
    std::string m_body;
};

} // namespace GEngine
