#pragma once

namespace GEngine {

// Callbacks of a picture animation (the UI manager's animation view). The view owns
// its listener; when the animation ends the view forgets it, and deletes it when
// deleteAfterEnd() says so.
class CUIAnimationListener {
public:
    virtual ~CUIAnimationListener() = default;
    virtual void onAnimationEnd() = 0;
    virtual void onAnimationStart() {}
    virtual void onAnimationRepeat() {}
    virtual bool deleteAfterEnd() = 0;
};

} // namespace GEngine
