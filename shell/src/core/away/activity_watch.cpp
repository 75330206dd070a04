#include "core/away/activity_watch.hpp"

namespace vorla {

using std::chrono::milliseconds;

// Timers and the wall clock do not agree to the millisecond.
constexpr EpochMs kSlack = 1000;

ActivityWatch::~ActivityWatch() { stop(); }

void ActivityWatch::watch(std::optional<std::chrono::minutes> period) {
    if (!period) {
        stop();
        return;
    }
    const bool was_watching = watching();
    period_ = period;
    if (was_watching) return;
    // Asked for while the user works (a timer just stopped, the reminder just set).
    resume(deps_.clock.now());
}

void ActivityWatch::stop() {
    if (!watching()) return;
    period_.reset();
    stretch_from_.reset();
    deps_.clock.cancel_timer();
    deps_.idle.cancel();
}

void ActivityWatch::next_check(milliseconds delay) {
    deps_.clock.start_timer(delay, [this] { check(); });
}

void ActivityWatch::check() {
    if (!watching()) return;
    deps_.idle.cancel();
    deps_.idle.query([this](std::optional<milliseconds> idle) { on_idle(idle); });
}

void ActivityWatch::on_idle(std::optional<milliseconds> idle) {
    if (!watching()) return;
    const EpochMs now = deps_.clock.now();
    const EpochMs since_check = now - checked_at_;
    checked_at_ = now;
    if (!idle) {
        // Without an idle time, activity cannot be told from a computer left on.
        stretch_from_.reset();
        next_check(kNoIdleRetry);
        return;
    }
    if (since_check > kLateCheck.count() || since_check < 0) stretch_from_.reset();
    if (*idle > kBreak) {
        take_break();
        return;
    }
    // Back from a break: the stretch begins at the last input seen, which is no
    // earlier than the first.
    if (!stretch_from_) stretch_from_ = now - idle->count();
    const EpochMs stretch = now - *stretch_from_;
    const EpochMs period = milliseconds{*period_}.count();
    if (stretch + kSlack >= period) {
        stretch_from_ = now;
        deps_.report(static_cast<int>((stretch + kSlack) / 60'000));
    }
    next_check(kCheck);
}

void ActivityWatch::take_break() {
    stretch_from_.reset();
    const bool watched = deps_.idle.watch_activity([this] {
        if (watching() && !stretch_from_) resume(deps_.clock.now());
    });
    // With the next input watched, a break costs next to no wake-ups.
    next_check(watched ? kWatchedCheck : kCheck);
}

void ActivityWatch::resume(EpochMs at) {
    stretch_from_ = at;
    checked_at_ = at;
    next_check(kCheck);
}

std::string activity_event_script(int active_minutes) {
    return "window.dispatchEvent(new CustomEvent(\"vorla-activity\", {detail: {activeMinutes: " +
           std::to_string(active_minutes) + "}}));";
}

} // namespace vorla
