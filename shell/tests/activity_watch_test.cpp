/*
 * Drives ActivityWatch through scripted work, idle and sleep steps on a fake clock and a fake idle
 * source. It checks which stretch lengths are reported, how often the idle time is read and timers
 * are started, and that switching off stops all of it. It also checks the command that sets the
 * period and the script that carries a report to the page.
 */
#include "core/away/activity_watch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "away_fakes.hpp"
#include "core/commands/away_watch.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr EpochMs kStart = 1'760'000'000'000;

struct Watch {
    FakeClock clock{kStart};
    FakeIdle idle{clock};
    std::vector<int> reports;
    // Each report is the length in minutes that the watch passes to its callback.
    ActivityWatch watch{ActivityDeps{clock, idle, [this](int m) { reports.push_back(m); }}};

    // Input every 10 s, as someone at work gives it.
    void work(seconds length) {
        // The clock moves before each input, so work(minutes{25}) gives 150 inputs with the last
        // exactly at the 25-minute mark.
        for (seconds done{0}; done < length; done += seconds{10}) {
            clock.pass(seconds{10});
            idle.input();
        }
    }
};

enum class Step { Work, Idle, Sleep };

struct Scenario {
    const char* name;
    minutes period;
    std::vector<std::pair<Step, seconds>> steps;
    std::vector<int> reports;
};

TEST(ActivityWatch, ReportsUnbrokenStretchesOfAPeriod) {
    const std::vector<Scenario> scenarios{
        {"a period of steady work", minutes{25}, {{Step::Work, minutes{25}}}, {25}},
        {"again after each further period", minutes{5}, {{Step::Work, minutes{12}}}, {5, 5}},
        {"short of the period", minutes{25}, {{Step::Work, minutes{24}}}, {}},
        {"pauses under a minute do not break it",
         minutes{25},
         {{Step::Work, minutes{10}}, {Step::Idle, seconds{45}}, {Step::Work, minutes{15}}},
         {25}},
        {"a break of two minutes starts the stretch again",
         minutes{25},
         {{Step::Work, minutes{20}}, {Step::Idle, minutes{2}}, {Step::Work, minutes{20}}},
         {}},
        {"and the new stretch counts from the return",
         minutes{25},
         {{Step::Work, minutes{20}}, {Step::Idle, minutes{2}}, {Step::Work, minutes{27}}},
         {25}},
        {"a sleep in the middle is a break",
         minutes{25},
         {{Step::Work, minutes{20}}, {Step::Sleep, minutes{60}}, {Step::Work, minutes{20}}},
         {}},
        {"a long absence reports nothing", minutes{5}, {{Step::Idle, minutes{90}}}, {}},
    };
    for (const Scenario& scenario : scenarios) {
        // Each scenario must report the same whether the watch polls or has input watched. A 45 s
        // pause keeps the stretch while a 2-minute break restarts it; 27 minutes after the break
        // gives one report of 25, since a second would need 50.
        for (const bool can_watch : {false, true}) {
            Watch w;
            w.idle.can_watch = can_watch;
            w.watch.watch(scenario.period);
            for (const auto& [step, length] : scenario.steps) {
                if (step == Step::Work) w.work(length);
                if (step == Step::Idle) w.clock.pass(length);
                if (step == Step::Sleep) w.clock.sleep(length);
            }
            EXPECT_EQ(w.reports, scenario.reports)
                << scenario.name << (can_watch ? ", input watched" : ", polled");
        }
    }
}

// A 60-minute run with a 25-minute period may read the idle time at most once a minute: 60 reads,
// and 61 timers counting the first.
TEST(ActivityWatch, WakesAtMostOnceAMinuteAndNotAtAllWhenOff) {
    Watch w;
    w.watch.watch(minutes{25});
    w.work(minutes{60});
    EXPECT_LE(w.idle.queries, 60);
    EXPECT_LE(w.clock.timers_started, 61);

    // Away with the next input watched: a check only every ten minutes.
    Watch away;
    away.idle.can_watch = true;
    away.watch.watch(minutes{25});
    away.clock.pass(minutes{60});
    // Sixty minutes away with a check every ten minutes allows at most 10 reads.
    EXPECT_LE(away.idle.queries, 10);
    EXPECT_TRUE(away.idle.watching_input());

    // Switching off must leave no timer due and no input watch, and an hour later the read count
    // must be unchanged.
    away.watch.watch(std::nullopt);
    EXPECT_FALSE(away.clock.timer_due());
    EXPECT_FALSE(away.idle.watching_input());
    const int queries = away.idle.queries;
    away.clock.pass(minutes{60});
    EXPECT_EQ(away.idle.queries, queries);
}

// With can_tell false no work can be seen, so nothing is reported, and 12 reads in 60 minutes
// means at most one every five minutes.
TEST(ActivityWatch, NoIdleSourceNeverReportsAndAsksSeldom) {
    Watch w;
    w.idle.can_tell = false;
    w.watch.watch(minutes{5});
    w.work(minutes{60});
    EXPECT_TRUE(w.reports.empty());
    EXPECT_LE(w.idle.queries, 12);
}

// Dropping the period from 25 to 10 minutes after 20 minutes keeps the 20 already worked; one more
// minute gives 21, which is reported as 21.
TEST(ActivityWatch, ANewPeriodKeepsTheStretchUnderWay) {
    Watch w;
    w.watch.watch(minutes{25});
    w.work(minutes{20});
    w.watch.watch(minutes{10});
    w.work(minutes{1});
    EXPECT_EQ(w.reports, std::vector<int>{21});
}

// Only whole minutes in the accepted range or null pass on. The values 4, 61, 7.5, -5 and NaN are
// refused with an error naming "minutes", as are the text "5" and a missing key, and no refused
// call reaches the callback.
TEST(ActivityWatchCommand, TakesWholeMinutesOrNull) {
    std::vector<std::optional<minutes>> calls;
    const CommandHandler handler =
        activity_watch_command([&calls](std::optional<minutes> m) { calls.push_back(m); });
    FakeArguments five;
    five.numbers["minutes"] = 5;
    FakeArguments off;
    off.nulls = {"minutes"};
    EXPECT_TRUE(handler(five).ok());
    EXPECT_TRUE(handler(off).ok());
    EXPECT_EQ(calls, (std::vector<std::optional<minutes>>{minutes{5}, std::nullopt}));

    calls.clear();
    for (const double bad : {4.0, 61.0, 7.5, -5.0, std::nan("")}) {
        FakeArguments arguments;
        arguments.numbers["minutes"] = bad;
        const CommandReply reply = handler(arguments);
        ASSERT_FALSE(reply.ok()) << bad;
        EXPECT_NE(reply.error->find("minutes"), std::string::npos);
    }
    FakeArguments text;
    text.strings["minutes"] = "5";
    EXPECT_FALSE(handler(text).ok());
    EXPECT_FALSE(handler(FakeArguments{}).ok());
    EXPECT_TRUE(calls.empty());
}

TEST(ActivityEvent, ScriptCarriesTheMinutes) {
    EXPECT_EQ(activity_event_script(25),
              "window.dispatchEvent(new CustomEvent(\"vorla-activity\", {detail: "
              "{activeMinutes: 25}}));");
}

} // namespace
} // namespace vorla
