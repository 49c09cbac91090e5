/*
 * Turns touches into a highlight and, on release, into calls of the added actions, and draws the
 * look that fits the current flags. The selected, disabled and highlighted flags combine into one
 * bit mask, and titles, colours and images are looked up by it through one fallback rule in
 * pick(). Setters store the value and ask for a redraw; the drawing itself happens later in
 * drawContent(). A press must begin with touchBegan(), because touchEnded() fires only if the
 * highlight is still on.
 */
#include "Platform/shellkit/SKButton.h"

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKImage.h"

namespace GEngine {

// The selected state gets no title colour here, so a selected button takes the normal one until
// setTitleColor() gives it its own.
SKButton::SKButton(const SKRect& frame, e_SKButtonStyle style) : SKView(frame), m_style(style) {
    m_titleColors[SK_STATE_NORMAL] = style == SK_BUTTON_ROUNDED_RECT ? SKColor::rgb(50, 79, 133) : SKColor::white();
    m_titleColors[SK_STATE_HIGHLIGHTED] = SKColor::white();
    m_titleColors[SK_STATE_DISABLED] = SKColor::rgb(143, 143, 143);
}

template <class T>
const T* SKButton::pick(const std::map<int, T>& byState, int state) {
    // The exact state, then selected or highlighted alone, then normal.
    for (int s : {state, state & SK_STATE_SELECTED, state & SK_STATE_HIGHLIGHTED, state & SK_STATE_DISABLED,
                  int(SK_STATE_NORMAL)}) {
        // For selected and highlighted, 4 | 1 = 5, the keys tried are 5, 4, 1, 0 and 0, so a
        // selected look wins over a highlighted one. A null image stored under a state counts as
        // found and stops the fallback.
        auto it = byState.find(s);
        if (it != byState.end()) return &it->second;
    }
    return nullptr;
}

void SKButton::setTitle(const std::string& title, int state) {
    m_titles[state] = title;
    setNeedsDisplay();
}

std::string SKButton::title(int state) const {
    const std::string* t = pick(m_titles, state);
    return t ? *t : std::string();
}

void SKButton::setTitleColor(const SKColor& color, int state) {
    m_titleColors[state] = color;
    setNeedsDisplay();
}

void SKButton::setImage(std::shared_ptr<SKImage> image, int state) {
    m_images[state] = std::move(image);
    setNeedsDisplay();
}

void SKButton::setBackgroundImage(std::shared_ptr<SKImage> image, int state) {
    m_backgrounds[state] = std::move(image);
    setNeedsDisplay();
}

void SKButton::setFont(const SKFont& font) {
    m_font = font;
    setNeedsDisplay();
}

void SKButton::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    setNeedsDisplay();
}

void SKButton::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Disabling in mid-press drops the highlight, which touchEnded() needs to fire.
    if (!enabled) m_highlighted = false;
    setNeedsDisplay();
}

int SKButton::currentState() const {
    int state = SK_STATE_NORMAL;
    if (m_selected) state |= SK_STATE_SELECTED;
    if (!m_enabled) state |= SK_STATE_DISABLED;
    if (m_highlighted) state |= SK_STATE_HIGHLIGHTED;
    return state;
}

void SKButton::addAction(std::function<void(SKButton&)> action) {
    if (action) m_actions.push_back(std::move(action));
}

void SKButton::sendActions() {
    if (!m_enabled || !visibleInWindow()) return;
    // Kept alive and copied: an action may close the screen holding the button.
    std::shared_ptr<SKView> keep = shared_from_this();
    // The loop runs over the copy, so an action that adds another leaves the running list intact
    // and the new one waits for the next tap.
    const auto actions = m_actions;
    for (const auto& action : actions) action(*this);
}

std::string SKButton::dumpState() const {
    std::string s;
    if (m_selected) s += "selected ";
    if (!m_enabled) s += "disabled ";
    if (m_highlighted) s += "highlighted ";
    if (!s.empty()) s.pop_back();
    return s;
}

bool SKButton::touchBegan(SKPoint) {
    if (!m_enabled) return true;  // a disabled button swallows the touch
    m_highlighted = true;
    setNeedsDisplay();
    return true;
}

void SKButton::touchMoved(SKPoint p) {
    // The press area reaches 10 points past the edges: a finger 8 points outside keeps the
    // highlight, one 12 points outside drops it, and sliding back restores it.
    const bool inside = bounds().inset(-10, -10).contains(p);
    if (inside != m_highlighted && m_enabled) {
        m_highlighted = inside;
        setNeedsDisplay();
    }
}

void SKButton::touchEnded(SKPoint, bool inside) {
    // Read before the flag is cleared; the actions come last because they may tear down the
    // screen.
    const bool fire = m_highlighted && inside;
    m_highlighted = false;
    setNeedsDisplay();
    if (fire) sendActions();
}

void SKButton::touchCancelled() {
    m_highlighted = false;
    setNeedsDisplay();
}

void SKButton::drawContent(SKCanvas& canvas) {
    const int state = currentState();
    const SKRect box = bounds();
    // A background image replaces the rounded box together with its pressed fill.
    if (const auto* bg = pick(m_backgrounds, state); bg && *bg) {
        canvas.drawImage(**bg, box);
    } else if (m_style == SK_BUTTON_ROUNDED_RECT) {
        const SKColor fill = m_highlighted ? SKColor::rgb(25, 110, 230) : SKColor::white();
        canvas.fillRoundedRect(box, 8, fill);
        canvas.strokeRoundedRect(box, 8, SKColor::rgb(150, 150, 160), 1);
    } else if (m_highlighted) {
        canvas.fillRoundedRect(box, 4, SKColor{0, 0, 0, 0.25});
    }
    double textX = 0;
    if (const auto* image = pick(m_images, state); image && *image) {
        const SKImage& img = **image;
        const double w = std::min<double>(img.width(), box.width), h = std::min<double>(img.height(), box.height);
        const bool withTitle = !title(state).empty();
        const double x = withTitle ? 4 : (box.width - w) / 2;
        canvas.drawImage(img, {x, (box.height - h) / 2, w, h});
        // With a 20-point image in a box 100 wide, the image starts at 4 and textX is 28, so the
        // title gets 68 points from x = 30.
        if (withTitle) textX = x + w + 4;
    }
    const std::string text = title(state);
    if (text.empty()) return;
    SKText::Style style;
    style.font = m_font;
    style.align = SK_TEXT_ALIGN_CENTER;
    style.lineBreak = SK_LINE_BREAK_TAIL_TRUNCATION;
    const SKColor* color = pick(m_titleColors, state);
    canvas.drawText(text, {textX + 2, 0, box.width - textX - 4, box.height}, style, color ? *color : SKColor::black());
}

} // namespace GEngine
