#pragma once
#include <memory>
#include <string>

#include "Platform/shellkit/SKActivityIndicator.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKInteractionBlock;
class SKLabel;

// The wait view of a screen: a spinner and a tip on a translucent black rounded
// rect, 180 x 100 points. Hidden until started. Started with the event block it
// blocks the application's touches and keys once, as its own owner of the
// block, and gives them back when it stops (or when it goes away).
class WaitView : public SKView {
public:
    static constexpr double kWidth = 180;
    static constexpr double kHeight = 100;
    // Layout bits: 4 spinner above the tip; 1 spinner right of it, 2 left of it.
    static constexpr int kStyleAbove = 4;
    static constexpr int kStyleRight = 1;
    static constexpr int kStyleLeft = 2;

    // Centred on the landscape screen. The block is the application's when none is given.
    WaitView(e_SKActivityStyle style, const std::string& tip, SKInteractionBlock* block = nullptr);
    ~WaitView() override;

    // Only while hidden: show in front of the siblings and spin.
    void startAnimating();
    // The same, and block the application's events until stopAnimating.
    void startAnimateWithEgnoreEvent();
    // Only while shown: stop, hide, and end the block this view began.
    void stopAnimating();
    bool ignoresEvents() const { return m_bEgnoreEvent; }

    const std::string& m_strTip() const { return m_tip; }
    void setM_strTip(const std::string& tip);
    int m_TipStyle() const { return m_style; }
    void setM_TipStyle(int style);

    SKActivityIndicator& activity() { return *m_Activety; }
    SKLabel& tipLabel() { return *m_LabelTip; }

    const char* className() const override { return "WaitView"; }
    std::string dumpText() const override { return m_tip; }
    std::string dumpState() const override;
    // A shown wait view takes the touches under it.
    bool touchBegan(SKPoint) override { return true; }

protected:
    void layoutSubviews() override;
    void drawContent(SKCanvas& canvas) override;

private:
    void show();

    std::shared_ptr<SKActivityIndicator> m_Activety;
    std::shared_ptr<SKLabel> m_LabelTip;
    std::string m_tip;
    int m_style = kStyleAbove;
    bool m_bEgnoreEvent = false;
    SKInteractionBlock* m_block;
};

} // namespace GEngine
