#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.hpp"

namespace vorla {

// A running timer's clock inside the tray title: the title reads `prefix`,
// then the running time as HH:MM:SS, then `suffix`. The running time is
// `seconds_before` plus the whole seconds since `started_at`. It steps when
// the wall clock's milliseconds read `phase_ms`: when the page's clock ticks,
// so that the title turns with the time the window shows. With
// `countdown_to`, the clock counts down to that moment instead (a focus
// period's or a break's end), as M:SS or H:MM:SS, and stops at 0:00.
struct TitleClock {
    std::string prefix;
    std::string suffix;
    std::int64_t seconds_before = 0;
    EpochMs started_at = 0;
    std::int64_t phase_ms = 0;
    std::optional<EpochMs> countdown_to;
    bool operator==(const TitleClock&) const = default;
};

// What the page asked the tray title to be: fixed text, or text whose clock
// keeps stepping.
struct TitleRequest {
    std::string title;
    std::optional<TitleClock> clock;
    bool operator==(const TitleRequest&) const = default;
};

// HH:MM:SS; hours grow past 24 and past two digits.
std::string format_duration(std::int64_t seconds);
// What is left, rounded up to whole seconds: "12:04", "1:05:00", never below "0:00".
std::string format_countdown(std::int64_t milliseconds_left);
// The title at a clock reading.
std::string title_at(const TitleRequest& request, EpochMs now);
// How long after `now` the title next steps.
std::chrono::milliseconds until_next_step(const TitleClock& clock, EpochMs now);

// Shows the requested title and, while it has a clock, steps it once a second
// by itself: the page need not send the same title again on every tick.
class SteppingTitle {
public:
    using Show = std::function<void(const std::string& title)>;

    SteppingTitle(Clock& clock, Show show) : clock_{clock}, show_{std::move(show)} {}
    SteppingTitle(const SteppingTitle&) = delete;
    SteppingTitle& operator=(const SteppingTitle&) = delete;
    ~SteppingTitle() { clock_.cancel_timer(); }

    // The same request again (both windows send each change) changes nothing.
    void request(TitleRequest request);
    // Whether any tray shows the title. While none does, a request is shown
    // once but not stepped: nothing wakes every second for nobody. Shown
    // again, it catches up at once and steps on.
    void set_shown(bool shown);

private:
    void step();

    Clock& clock_;
    Show show_;
    std::optional<TitleRequest> current_;
    bool shown_ = true;
};

} // namespace vorla
