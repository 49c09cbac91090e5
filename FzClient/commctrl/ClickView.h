#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;
class ClickViewDelegate;

// A check box with a text to its right. A tap on the box toggles it and tells the
// delegate; a tap on the text does nothing.
class ClickView : public CFrame {
public:
    static constexpr int kTickedTextureId = 8208;
    static constexpr int kUntickedTextureId = 8209;

    explicit ClickView(bool ticked);
    ~ClickView() override;

    CNode* Copy() override;
    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Not owned. A null delegate is ignored (the delegate cannot be cleared).
    void setDelegate(ClickViewDelegate* delegate);
    void setText(const std::string& text);
    // Shows and stores the state without telling the delegate.
    void resetClick(bool ticked);

    bool isTicked() const { return m_bTicked; }
    CView* getBox() const { return m_pBox; }
    CTextView* getLabel() const { return m_pLabel; }

private:
    void showTick();

    CView* m_pBox;
    CTextView* m_pLabel;
    bool m_bTicked;
    ClickViewDelegate* m_pDelegate;
};

} // namespace GEngine
