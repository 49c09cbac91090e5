#pragma once
#include <memory>

#include "Platform/shellkit/SKGeometry.h"

namespace GEngine {

class SKAlertView;
class SKCanvas;
class SKView;

// What the views of a tree reach of the window holding it: the redraw marks, the
// clock, the canvas last drawn (for transitions), focus, and the alert queue.
class ISKViewHost {
public:
    virtual ~ISKViewHost() = default;
    virtual void markDirty(const SKRect& windowRect) = 0;
    virtual double now() const = 0;
    virtual SKCanvas& canvas() = 0;
    // A view leaving the tree gives up focus and its touch.
    virtual void viewLeaving(SKView* view) = 0;
    virtual bool focus(SKView* view) = 0;
    virtual void resignFocus() = 0;
    virtual SKView* focused() const = 0;
    virtual void presentAlert(std::shared_ptr<SKAlertView> alert) = 0;
    virtual void alertDismissed(SKAlertView* alert) = 0;
};

} // namespace GEngine
