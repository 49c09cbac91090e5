/*
 * Runs a spinner-and-tip box whose hidden state doubles as its running state: starting does
 * nothing while it shows, and stopping does nothing while it is hidden. A blocking start sets
 * m_bEgnoreEvent and registers the view with the interaction block, so the later stop, or the
 * destructor, knows there is something to release. The layout follows from the frame and the style
 * bits and is redone when the style changes.
 */
#include "IPhoneView/WaitView.h"

#include <algorithm>

#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKLabel.h"

namespace GEngine {

namespace {

SKInteractionBlock* applicationBlock() {
    SKApplication* app = SKApplication::shared();
    return app ? &app->interaction() : nullptr;
}

} // namespace

// The block is borrowed, not owned, so it has to outlive the view. Without a given block or an
// application it stays null, and the view still shows and hides.
WaitView::WaitView(e_SKActivityStyle style, const std::string& tip, SKInteractionBlock* block)
    : SKView({(SKCanvas::kWidthPoints - kWidth) / 2, (SKCanvas::kHeightPoints - kHeight) / 2, kWidth, kHeight}),
      m_Activety(std::make_shared<SKActivityIndicator>(style)),
      m_LabelTip(std::make_shared<SKLabel>(SKRect{}, tip)),
      m_tip(tip),
      m_block(block ? block : applicationBlock()) {
    m_LabelTip->setTextColor(SKColor::white());
    m_LabelTip->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    m_LabelTip->setFont(SKFont::system(14));
    addSubview(m_Activety);
    addSubview(m_LabelTip);
    m_Activety->startAnimating();
    setHidden(true);
    layoutSubviews();
}

WaitView::~WaitView() {
    // A screen closed while it waited must not keep the application blocked.
    if (m_bEgnoreEvent && m_block) m_block->endAll(this);
}

void WaitView::show() {
    setHidden(false);
    if (SKView* parent = superview()) parent->bringSubviewToFront(this);
    m_Activety->startAnimating();
}

void WaitView::startAnimating() {
    if (!hidden()) return;
    show();
}

void WaitView::startAnimateWithEgnoreEvent() {
    // The early return keeps one begin for one end; a view already shown without blocking stays
    // that way.
    if (!hidden()) return;
    m_bEgnoreEvent = true;
    show();
    if (m_block) m_block->begin(this);
}

void WaitView::stopAnimating() {
    if (hidden()) return;
    m_Activety->stopAnimating();
    setHidden(true);
    if (m_bEgnoreEvent) {
        m_bEgnoreEvent = false;
        if (m_block) m_block->end(this);
    }
}

void WaitView::setM_strTip(const std::string& tip) {
    if (tip == m_tip) return;
    m_tip = tip;
    // The label's frame does not depend on its text, so no new layout is needed.
    m_LabelTip->setText(tip);
}

void WaitView::setM_TipStyle(int style) {
    if (style == m_style) return;
    m_style = style;
    layoutSubviews();
}

void WaitView::layoutSubviews() {
    const double w = frame().width, h = frame().height;
    if (m_style & (kStyleRight | kStyleLeft)) {
        const double s = std::max(0.0, std::min(h - 16, 48.0));
        m_LabelTip->setFrame({0, 0, w, 16});
        m_Activety->setFrame({(w - s) / 2, 16, s, s});
        const double side = std::min(h, 48.0);
        // With both bits the right-hand layout is the one that stays.
        if (m_style & kStyleLeft) {
            m_Activety->setFrame({0, 0, side, side});
            m_LabelTip->setFrame({h, 0, std::max(0.0, w - h), h});
        }
        if (m_style & kStyleRight) {
            // At 180 x 100 the tip takes the left 80 points and the spinner a 100-point square
            // from x = 80.
            m_LabelTip->setFrame({0, 0, std::max(0.0, w - h), h});
            m_Activety->setFrame({w - h, 0, h, h});
        }
        return;
    }
    // At 180 x 100, s is min(68, 48) = 48: the spinner sits at x = 66, y = 16 and the tip at y =
    // 64. The max keeps a frame lower than 32 points from giving a negative size.
    const double s = std::max(0.0, std::min(h - 32, 48.0));
    m_Activety->setFrame({(w - s) / 2, 16, s, s});
    m_LabelTip->setFrame({0, s + 16, w, 16});
}

void WaitView::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    const double radius = std::min({8.0, b.width / 2, b.height / 2});
    canvas.fillRoundedRect(b, radius, SKColor{0, 0, 0, 0.7});
}

std::string WaitView::dumpState() const {
    std::string state = hidden() ? "stopped" : "waiting";
    if (m_bEgnoreEvent) state += ", blocking";
    return state;
}

} // namespace GEngine
