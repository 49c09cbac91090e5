#pragma once

namespace GEngine {

// Told of taps on the next and previous buttons of a page bar.
class PageEventDelegate {
public:
    virtual ~PageEventDelegate() = default;
    virtual void didNexEvent() {}
    virtual void didPrevEvent() {}
};

} // namespace GEngine
