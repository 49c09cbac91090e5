#pragma once
#include "FzCore/ui/CUIAnimationListener.h"

namespace GEngine {

class CAnimatePool;

// The pool's one listener of the sprite animation view. The view never deletes it
// (deleteAfterEnd is false); the pool does.
class AnimateListener : public CUIAnimationListener {
public:
    explicit AnimateListener(CAnimatePool* pool) : m_pool(pool) {}
    // Tells the pool when the animation view deletes it first (the view went down).
    ~AnimateListener() override;

    void onAnimationEnd() override;
    bool deleteAfterEnd() override { return false; }
    // The pool is going away; the end of an animation then does nothing.
    void detach() { m_pool = nullptr; }

private:
    CAnimatePool* m_pool;
};

} // namespace GEngine
