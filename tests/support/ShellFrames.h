#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "Platform/shellkit/SKDriver.h"
#include "tests/support/HttpClientReset.h"

namespace tillora::test {

// Frames of the shell's toolkit, with real time between them for the HTTP
// workers, until done holds; false once the seconds have passed.
inline bool shellFramesUntil(GEngine::SKDriver& driver, const std::function<bool()>& done, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Until no request is left running and what their replies posted has run: 60
// frames in a row with no request in the HTTP client (a reply posts before its
// request leaves the client; an update fetches its files one after another).
inline void shellFramesSettle(GEngine::SKDriver& driver) {
    int quiet = 0;
    shellFramesUntil(driver, [&] {
        quiet = httpClientIdle() ? quiet + 1 : 0;
        return quiet >= 60;
    });
}

} // namespace tillora::test
