#pragma once

namespace GEngine {

class SpinFrame;

// Told of the steps of a spinner. The spinner keeps no number itself: the delegate
// changes its value and shows it with setSpinNum or setSpinText.
class SpinEventDelegate {
public:
    virtual ~SpinEventDelegate() = default;
    virtual void didIncrEvent(SpinFrame* spinner) { (void)spinner; }
    virtual void didDecrEvent(SpinFrame* spinner) { (void)spinner; }
};

} // namespace GEngine
