// Waiting in a test for what another thread or program brings about, when it
// gives no signal to wait on: the condition is checked at once, then again
// after each pause, until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// True as soon as the condition holds; false once `within` has passed
// without it.
inline bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds within,
                       std::chrono::milliseconds pause = std::chrono::milliseconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
}
