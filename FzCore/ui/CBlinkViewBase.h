#pragma once
#include <string>

#include "FzCore/ui/CView.h"

namespace GEngine {

class CUIAnimationListener;

// What the UI manager needs of a picture animation view: its own animation view,
// and the first child of the waiting view. The widget library derives the real
// blink view from this.
class CBlinkViewBase : public CView {
public:
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void addPicture(int textureId, const std::string& package) = 0;
    virtual void removeAllPictures() = 0;
    // Owns the listener; the old one is deleted.
    virtual void setAnimationListener(CUIAnimationListener* listener) = 0;
    virtual void setIntervalTime(float ms) = 0;
    virtual void setRepeatCount(int count) = 0;
};

} // namespace GEngine
