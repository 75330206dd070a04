#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.hpp"

namespace vorla {

// How long the user has given no keyboard or pointer input.
class IdleSource {
public:
    using Answer = std::function<void(std::optional<std::chrono::milliseconds> idle)>;

    virtual ~IdleSource() = default;

    // Answers once, at once or later; nothing when this source cannot tell.
    virtual void query(Answer answer) = 0;
    // Calls `active` once, at the next keyboard, pointer or touch input.
    // Answers false when this source cannot watch for input.
    virtual bool watch_activity(std::function<void()> active) = 0;
    // Drops every answer still to come, and the watch.
    virtual void cancel() = 0;
};

enum class SessionEvent { Sleeping, Woke, Locked, Unlocked };

// Notices of the computer going to sleep and waking, or the screen locking
// and unlocking. Nothing is listened to between stop and start.
class SessionEvents {
public:
    virtual ~SessionEvents() = default;

    virtual void start(std::function<void(SessionEvent)> report) = 0;
    virtual void stop() = 0;
};

} // namespace vorla
