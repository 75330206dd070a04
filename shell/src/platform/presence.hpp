#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace vorla {

// Milliseconds since the Unix epoch, from the wall clock: the page's time.
using EpochMs = std::int64_t;

// What away detection needs of time: the wall clock (which goes on while the
// computer sleeps) and one timer.
class AwayClock {
public:
    virtual ~AwayClock() = default;

    [[nodiscard]] virtual EpochMs now() const = 0;
    // Calls `fire` once after `delay`, replacing a call still waiting.
    virtual void start_timer(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel_timer() = 0;
};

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
