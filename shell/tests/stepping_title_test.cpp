/*
 * Tests SteppingTitle, which passes tray title texts to a callback and, while a tray shows it,
 * steps a running time once a second on a chosen phase, using a fake clock whose timers fire as
 * time passes. Stepper wires the two and records each text. Helpers give durations as H:MM:SS,
 * countdowns as M:SS, the text at a time and the wait until the next step.
 */
#include "core/tray/stepping_title.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_clock.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

constexpr EpochMs kStart = 1'700'000'000'000;

TEST(SteppingTitle, FormatsDurationsLikeThePage) {
    // Hours grow past 24 and past two digits (360000 s is 100:00:00), and a negative count shows
    // as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3599, "00:59:59"},
        {90061, "25:01:01"}, {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(format_duration(seconds), text) << seconds;
}

struct Stepper {
    FakeClock clock{kStart};
    std::vector<std::string> shown;
    SteppingTitle title{clock, [this](const std::string& text) { shown.push_back(text); }};
};

// A request whose clock prefix and suffix frame a time of before seconds plus the time since
// started_at, stepping on phase, which defaults to the start's own milliseconds.
TitleRequest running(EpochMs started_at, std::int64_t before = 720,
                     std::optional<std::int64_t> phase = std::nullopt) {
    return {"(sent)", TitleClock{"\u25CF Write \u00B7 ", " (away)", before, started_at,
                                 phase.value_or(started_at % 1000)}};
}

TEST(SteppingTitle, StepsOnTheSecondsOfTheStartAndStopsWithAFixedTitle) {
    Stepper s;
    // kStart is a whole second, so the phase is .700; 1.3 s after the start with 720 s before,
    // 00:12:01 shows at once, and 00:12:02 comes 700 ms later.
    s.title.request(running(kStart - 1300));
    s.clock.pass(milliseconds{699}); // the running time turns at start + 2 s
    s.clock.pass(milliseconds{1});
    s.clock.pass(milliseconds{2000});
    EXPECT_EQ(s.shown,
              (std::vector<std::string>{
                  "\u25CF Write \u00B7 00:12:01 (away)", "\u25CF Write \u00B7 00:12:02 (away)",
                  "\u25CF Write \u00B7 00:12:03 (away)", "\u25CF Write \u00B7 00:12:04 (away)"}));

    // An empty text with no clock is shown once and ends the stepping: five texts in all after
    // five more seconds.
    s.title.request({"", std::nullopt});
    s.clock.pass(milliseconds{5000});
    EXPECT_EQ(s.shown.back(), "");
    EXPECT_EQ(s.shown.size(), 5U);
}

TEST(SteppingTitle, StepsWhenThePageClockTicks) {
    Stepper s;
    // With the phase at .200 the step lands 200 ms after the request, not on the start's second.
    s.title.request(running(kStart - 1300, 720, 200)); // the page ticks at .200
    s.clock.pass(milliseconds{199});
    EXPECT_EQ(s.shown.size(), 1U);
    s.clock.pass(milliseconds{1});
    EXPECT_EQ(s.shown.back(), "\u25CF Write \u00B7 00:12:01 (away)");
    // From kStart + 999 the next .200 is kStart + 1200, 201 ms away.
    EXPECT_EQ(until_next_step(*running(kStart, 0, 200).clock, kStart + 999), milliseconds{201});
}

TEST(SteppingTitle, TheSameRequestAgainChangesNothing) {
    Stepper s;
    s.title.request(running(kStart));
    // Counts timers before the repeat so the check below can see that none was started.
    const int timers = s.clock.timers_started;
    s.title.request(running(kStart));
    EXPECT_EQ(s.shown.size(), 1U);
    EXPECT_EQ(s.clock.timers_started, timers);
    // Changing only the time before is a new request, and with no time run yet it shows 00:01:00.
    s.title.request(running(kStart, 60)); // another task's total: a new title at once
    EXPECT_EQ(s.shown.back(), "\u25CF Write \u00B7 00:01:00 (away)");
}

TEST(SteppingTitle, StepsOnlyWhileATrayShowsItAndCatchesUpWhenOneDoes) {
    Stepper s;
    // Hidden before the first request: the request still shows its text once, but no timer is set.
    s.title.set_shown(false);
    s.title.request(running(kStart - 1300));
    EXPECT_EQ(s.shown, (std::vector<std::string>{"\u25CF Write \u00B7 00:12:01 (away)"}));
    EXPECT_FALSE(s.clock.timer_due());
    s.clock.pass(milliseconds{60'000});
    EXPECT_EQ(s.shown.size(), 1U);

    // 61.3 s since the start plus 720 s gives 781 s, 00:13:01; 700 ms on the running time turns to
    // 62 s.
    s.title.set_shown(true); // a host appears: the current time at once, then every second
    EXPECT_EQ(s.shown.back(), "\u25CF Write \u00B7 00:13:01 (away)");
    s.clock.pass(milliseconds{700});
    EXPECT_EQ(s.shown.back(), "\u25CF Write \u00B7 00:13:02 (away)");

    // Hiding drops the timer, and hiding twice is harmless.
    s.title.set_shown(false);
    EXPECT_FALSE(s.clock.timer_due());
    s.title.set_shown(false);
    s.title.request({"", std::nullopt}); // a stop still reaches the item
    EXPECT_EQ(s.shown.back(), "");
    // Showing a stopped title starts no timer.
    s.title.set_shown(true);
    EXPECT_FALSE(s.clock.timer_due());
}

TEST(SteppingTitle, CatchesUpAfterASleepAndWaitsAtMostASecond) {
    Stepper s;
    s.title.request(running(kStart));
    // After an hour slept and one more second, the step shows 720 + 3601 s, which is 01:12:01.
    s.clock.sleep(milliseconds{3'600'000});
    s.clock.pass(milliseconds{1000});
    EXPECT_EQ(s.shown.back(), "\u25CF Write \u00B7 01:12:01 (away)");

    // A start after the clock reading (the clock was set back): no running
    // time yet, and the next look is a second away, not at the start.
    EXPECT_EQ(title_at(running(kStart + 3'600'000), kStart), "\u25CF Write \u00B7 00:12:00 (away)");
    EXPECT_EQ(until_next_step(*running(kStart + 3'600'000).clock, kStart), milliseconds{1000});
}

TEST(SteppingTitle, FormatsCountdownsLikeThePage) {
    // Milliseconds are rounded up to whole seconds (723001 and 999 both round up), minutes have no
    // leading zero, hours appear from 3600 s, and anything at or below zero is 0:00.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1'500'000, "25:00"}, {724'000, "12:04"}, {723'001, "12:04"},     {999, "0:01"},
        {0, "0:00"},          {-5000, "0:00"},    {3'900'000, "1:05:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(format_countdown(ms), text) << ms;
}

TEST(SteppingTitle, CountsDownToTheEndAndStandsThere) {
    Stepper s;
    // The sixth field is the end, two seconds away, so the countdown shows 0:02, 0:01 and then
    // 0:00.
    TitleClock clock{"\u25CF Write \u00B7 ", " left", 720, kStart - 60'000, 0, kStart + 2000};
    s.title.request({"(sent)", clock});
    s.clock.pass(milliseconds{1000});
    s.clock.pass(milliseconds{1000});
    const int timers = s.clock.timers_started;
    s.clock.pass(milliseconds{5000});
    EXPECT_EQ(s.shown, (std::vector<std::string>{"\u25CF Write \u00B7 0:02 left",
                                                 "\u25CF Write \u00B7 0:01 left",
                                                 "\u25CF Write \u00B7 0:00 left"}));
    EXPECT_EQ(s.clock.timers_started, timers); // no wake-ups once it stands at 0:00
}

} // namespace
} // namespace vorla
