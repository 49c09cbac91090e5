/*
 * Registers three script commands, two of which share one small result record. The login command
 * clears the record and starts a login whose callback fills it; the result command then drives
 * frames until it is filled and compares it with the expected text, so it belongs after a login.
 * The command lambdas own the record, while the login callback holds it weakly.
 */
#include "IPhoneView/PlatformKitScript.h"

#include <chrono>
#include <thread>

#include "AccessPlat/NDDataCenter.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKScript.h"

namespace GEngine {

void PlatformKitScript::addCommands(SKScript& script, SKDriver& driver, NDDataCenter& (*center)()) {
    // The script's stand-in for the login screen: the target the results come to.
    struct Target {
        std::string last;  // "" until a login finished
    };
    auto target = std::make_shared<Target>();
    script.addCommand("kit-login", [target, center](const std::string&, std::string&) {
        // Cleared first, so that a later kit-result cannot take the outcome of an earlier login
        // for this one.
        target->last.clear();
        NDDataCenter& nd = center();
        // The callback keeps this raw pointer, so the centre must outlive the login.
        NDDataCenter* held = &nd;
        std::weak_ptr<Target> weak = target;
        nd.kit().setScreenOrientation(3);
        nd.zaDererWithTarget(target, [weak, held](bool ok, int error) {
            std::shared_ptr<Target> t = weak.lock();
            if (!t) return;
            if (ok) held->takeLoginValues();
            t->last = std::to_string(ok ? 1 : 0) + " " + std::to_string(error);
        });
        return true;
    });
    script.addCommand("kit-result", [target, &driver](const std::string& rest, std::string& error) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // An empty text means no outcome yet, as a filled one has at least two numbers. The wait
        // ends after 20 seconds on the steady clock, which changes of the system time do not move.
        while (target->last.empty() && std::chrono::steady_clock::now() < end) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (target->last == rest) return true;
        error = "the platform login ended \"" + (target->last.empty() ? std::string("not yet") : target->last) +
                "\", not \"" + rest + "\"";
        return false;
    });
    script.addCommand("kit-account", [center](const std::string&, std::string&) {
        center().openAccountCenter();
        return true;
    });
}

} // namespace GEngine
