#pragma once
#include <functional>
#include <memory>
#include <string>

namespace GEngine {

class PlatCenter;
class SKMainQueue;

// What a screen does before it sends an account's first request: the bundle's
// first-run copy into the save folder, then the probe of the game server.
// Shared by the login and the registration screens. Main thread only; done
// comes on the main queue.
class ServerReach {
public:
    // The probe: done gets whether the server answered; none: reachable.
    using Probe = std::function<void(std::function<void(bool)> done)>;
    // reached, or the text of what failed; a screen that has gone meanwhile
    // (owner expired after the copy) gets false with an empty text and no probe runs.
    using Done = std::function<void(bool reached, const std::string& failure)>;

    static void prepare(PlatCenter& center, SKMainQueue& queue, std::weak_ptr<const void> owner, const Probe& probe,
                        Done done);
};

} // namespace GEngine
