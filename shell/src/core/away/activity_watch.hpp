#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/presence.hpp"

namespace vorla {

struct ActivityDeps {
    Clock& clock;
    IdleSource& idle;
    // Told the whole minutes of an unbroken stretch of activity, once it lasts a period.
    std::function<void(int active_minutes)> report;
};

// Notices when the user has been at the computer for a while without a
// break: a stretch of activity begins at an input after a break (idle for
// more than a minute, or a sleep) and is reported once it lasts the period,
// then again after each further period. It reads the idle time once a minute
// and, during a break, waits for the next input where the idle source can
// watch for it. Not watching, it holds no timer and hears nothing.
class ActivityWatch {
public:
    static constexpr std::chrono::milliseconds kCheck{std::chrono::minutes{1}};
    // During a break where the next input is watched, in case the watch was lost.
    static constexpr std::chrono::milliseconds kWatchedCheck{std::chrono::minutes{10}};
    // Idle longer than this breaks a stretch.
    static constexpr std::chrono::milliseconds kBreak{std::chrono::minutes{1}};
    // A check this late means the computer slept (or the clock was set): a break.
    static constexpr std::chrono::milliseconds kLateCheck{std::chrono::minutes{3}};
    // How soon to ask again when no idle source can tell.
    static constexpr std::chrono::milliseconds kNoIdleRetry{std::chrono::minutes{5}};

    explicit ActivityWatch(ActivityDeps deps) : deps_{std::move(deps)} {}
    ActivityWatch(const ActivityWatch&) = delete;
    ActivityWatch& operator=(const ActivityWatch&) = delete;
    ~ActivityWatch();

    // Watches for stretches this long; nothing stops. A new period keeps the
    // stretch under way.
    void watch(std::optional<std::chrono::minutes> period);
    [[nodiscard]] bool watching() const { return period_.has_value(); }

private:
    void stop();
    void check();
    void on_idle(std::optional<std::chrono::milliseconds> idle);
    void take_break();
    void resume(EpochMs at);
    void next_check(std::chrono::milliseconds delay);

    ActivityDeps deps_;
    std::optional<std::chrono::minutes> period_;
    // When the stretch under way began; nothing during a break.
    std::optional<EpochMs> stretch_from_;
    EpochMs checked_at_ = 0;
};

// The script that dispatches "vorla-activity" on the main page's window, with
// `detail` = {activeMinutes}.
std::string activity_event_script(int active_minutes);

} // namespace vorla
