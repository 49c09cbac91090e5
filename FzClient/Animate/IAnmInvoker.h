#pragma once

namespace GEngine {

// Work to run once a reward animation has finished (for example moving on to the
// next friend's ranch after a theft). The pool owns it once it is queued and deletes
// it after the call, or unrun when the animation is dropped.
class IAnmInvoker {
public:
    virtual ~IAnmInvoker() = default;
    virtual void inVoker() = 0;
};

} // namespace GEngine
