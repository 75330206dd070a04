#include "core/tray/stepping_title.hpp"

#include <algorithm>
#include <string>

namespace vorla {

std::string format_duration(std::int64_t seconds) {
    const std::int64_t whole = std::max<std::int64_t>(0, seconds);
    const auto two_digits = [](std::int64_t value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    return two_digits(whole / 3600) + ":" + two_digits(whole % 3600 / 60) + ":" +
           two_digits(whole % 60);
}

std::string format_countdown(std::int64_t milliseconds_left) {
    const std::int64_t seconds = std::max<std::int64_t>(0, (milliseconds_left + 999) / 1000);
    const auto two_digits = [](std::int64_t value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    const std::int64_t hours = seconds / 3600;
    const std::string rest = two_digits(seconds % 60);
    if (hours == 0) return std::to_string(seconds / 60) + ":" + rest;
    return std::to_string(hours) + ":" + two_digits(seconds % 3600 / 60) + ":" + rest;
}

namespace {

// Whole seconds since the start; none while the clock reads before it.
std::int64_t running_seconds(const TitleClock& clock, EpochMs now) {
    return now <= clock.started_at ? 0 : (now - clock.started_at) / 1000;
}

} // namespace

std::string title_at(const TitleRequest& request, EpochMs now) {
    if (!request.clock) return request.title;
    const TitleClock& clock = *request.clock;
    if (clock.countdown_to)
        return clock.prefix + format_countdown(*clock.countdown_to - now) + clock.suffix;
    return clock.prefix + format_duration(clock.seconds_before + running_seconds(clock, now)) +
           clock.suffix;
}

std::chrono::milliseconds until_next_step(const TitleClock& clock, EpochMs now) {
    const EpochMs into_step = ((now - clock.phase_ms) % 1000 + 1000) % 1000;
    return std::chrono::milliseconds{1000 - into_step};
}

void SteppingTitle::request(TitleRequest request) {
    if (current_ == request) return;
    current_ = std::move(request);
    clock_.cancel_timer();
    step();
}

void SteppingTitle::set_shown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    clock_.cancel_timer();
    if (shown_ && current_) step();
}

void SteppingTitle::step() {
    const EpochMs now = clock_.now();
    show_(title_at(*current_, now));
    if (!current_->clock || !shown_) return;
    // A countdown at its end stands still: the page sends what follows.
    if (current_->clock->countdown_to && *current_->clock->countdown_to <= now) return;
    // Each step reads the wall clock again, so a clock set forward or back,
    // or a sleep, is caught up at the next step.
    clock_.start_timer(until_next_step(*current_->clock, now), [this] { step(); });
}

} // namespace vorla
