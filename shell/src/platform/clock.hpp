#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vorla {

// Milliseconds since the Unix epoch, from the wall clock: the page's time.
using EpochMs = std::int64_t;

// The wall clock (which goes on while the computer sleeps) and one timer:
// what away detection and the tray title's steps need of time.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual EpochMs now() const = 0;
    // Calls `fire` once after `delay`, replacing a call still waiting.
    virtual void start_timer(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel_timer() = 0;
};

} // namespace vorla
