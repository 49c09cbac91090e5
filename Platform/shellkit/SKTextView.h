#pragma once
#include <functional>
#include <string>

#include "Platform/shellkit/SKEditableView.h"

namespace GEngine {

// Several lines of text, wrapped by word (Chinese by character); editable unless
// told otherwise, Return starting a new line. Changes ask shouldChange first, as
// in a text field; the wheel scrolls text longer than the view.
class SKTextView : public SKEditableView {
public:
    explicit SKTextView(const SKRect& frame = {});

    std::function<bool(SKRange, const std::string&)> shouldChangeText;
    std::function<void()> didChange;

    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }
    bool becomeFirstResponder();
    double scrollOffset() const { return m_scroll; }

    const char* className() const override { return "SKTextView"; }
    std::string dumpState() const override;
    bool acceptsFocus() const override { return m_editable; }
    bool touchBegan(SKPoint) override { return true; }
    void touchEnded(SKPoint p, bool inside) override;
    bool wheel(double dx, double dy) override;
    bool caretRect(SKRect& rect) const override;

protected:
    void drawContent(SKCanvas& canvas) override;
    bool allowChange(SKRange range, const std::string& replacement) override {
        return !shouldChangeText || shouldChangeText(range, replacement);
    }
    void textChanged() override {
        if (didChange) didChange();
    }
    bool takesInput() const override { return m_editable; }

private:
    double contentHeight() const;

    bool m_editable = true;
    double m_scroll = 0;
};

} // namespace GEngine
