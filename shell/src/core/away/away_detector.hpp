#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/presence.hpp"

namespace vorla {

// A stretch of time the user was not at the computer.
struct AwayPeriod {
    EpochMs from = 0; // the last input, the lock or the suspend
    EpochMs to = 0;   // the first input, the unlock or the wake

    friend bool operator==(const AwayPeriod&, const AwayPeriod&) = default;
};

struct AwayDeps {
    Clock& clock;
    IdleSource& idle;
    std::vector<SessionEvents*> sessions;
    // Told of each period away at least the threshold long, as the user comes back.
    std::function<void(const AwayPeriod&)> report;
};

// Decides when the user left and came back, from idle time, sleep and lock.
// It works only while watching (a timer runs): then it listens for sleep and
// lock, and reads the idle time no sooner than the threshold could be reached;
// once the user is idle past the threshold it waits for their next input and
// reads the idle time once a minute besides (twice a second where the idle
// source cannot watch for input, so the return is told within a second).
// Not watching, it holds no timer and hears nothing.
class AwayDetector {
public:
    // How often the idle time is read while the user is away, where input cannot be watched.
    static constexpr std::chrono::milliseconds kReturnPoll{500};
    // ... and where it can, in case the watch was lost (the X server restarted its extension).
    static constexpr std::chrono::milliseconds kWatchedReturnPoll{std::chrono::minutes{1}};
    // How soon to ask again when no idle source can tell.
    static constexpr std::chrono::milliseconds kNoIdleRetry{std::chrono::minutes{5}};

    explicit AwayDetector(AwayDeps deps) : deps_{std::move(deps)} {}
    AwayDetector(const AwayDetector&) = delete;
    AwayDetector& operator=(const AwayDetector&) = delete;
    ~AwayDetector();

    // Watches with this threshold; nothing stops watching.
    void watch(std::optional<std::chrono::milliseconds> threshold);
    [[nodiscard]] bool watching() const { return threshold_.has_value(); }

private:
    void start();
    void stop();
    void on_session(SessionEvent event);
    void read_idle();
    void on_idle(std::optional<std::chrono::milliseconds> idle);
    void await_return();
    void left(EpochMs at);
    void came_back(EpochMs at);
    // Takes the idle time at a lock or sleep: an absence that began with idling began earlier.
    void note_idle_before(EpochMs at);
    [[nodiscard]] std::chrono::milliseconds idle_since_return(std::chrono::milliseconds idle,
                                                              EpochMs now) const;

    AwayDeps deps_;
    std::optional<std::chrono::milliseconds> threshold_;
    std::optional<EpochMs> left_at_;
    std::optional<EpochMs> returned_at_;
    bool asleep_ = false;
    bool locked_ = false;
    bool idle_away_ = false;
    std::chrono::milliseconds last_idle_{0};
};

} // namespace vorla
