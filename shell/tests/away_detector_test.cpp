/*
 * Checks when AwayDetector counts an absence and which span it reports. An idle time past the
 * threshold, a sleep and a lock each report from the last input before them to the first sign of
 * return. The harness joins a fake clock, a fake idle source and two session event streams, one
 * for sleep and one for lock, and records every AwayPeriod. Further tests bound how often the idle
 * time is read and check that switching off drops timers, listeners and any absence under way.
 */
#include "core/away/away_detector.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "away_fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr EpochMs kT0 = 1'760'000'000'000;
constexpr EpochMs kMinute = 60'000;

struct Harness {
    FakeClock clock{kT0};
    FakeIdle idle{clock};
    FakeSessionEvents sleep;
    FakeSessionEvents lock;
    std::vector<AwayPeriod> reports;
    AwayDetector detector{AwayDeps{clock, idle, {&sleep, &lock}, [this](const AwayPeriod& period) {
                                       reports.push_back(period);
                                   }}};

    // For example, at(60) is kT0 plus 3'600'000 ms.
    EpochMs at(int minute) const { return kT0 + minute * kMinute; }
    // The user works: input every few seconds for this long.
    void work(milliseconds span) {
        // Input comes before the clock moves here, so the last input is 5 s before the end of the
        // span.
        for (milliseconds done{0}; done < span; done += seconds{5}) {
            idle.input();
            clock.pass(seconds{5});
        }
    }
};

// Before watch() nothing is read or listened to; after watch(std::nullopt) the listeners are gone,
// and a sleep sent then reports nothing.
TEST(AwayDetector, NotWatchingHoldsNothing) {
    Harness h;
    h.clock.pass(minutes{30});
    EXPECT_EQ(h.idle.queries, 0);
    EXPECT_FALSE(h.clock.timer_due());
    EXPECT_FALSE(h.sleep.listening() || h.lock.listening());

    h.detector.watch(minutes{10});
    EXPECT_TRUE(h.sleep.listening() && h.lock.listening());
    h.detector.watch(std::nullopt);
    EXPECT_FALSE(h.clock.timer_due());
    EXPECT_FALSE(h.sleep.listening() || h.lock.listening());
    h.sleep.send(SessionEvent::Sleeping);
    h.clock.sleep(minutes{60});
    h.sleep.send(SessionEvent::Woke);
    EXPECT_TRUE(h.reports.empty());
}

TEST(AwayDetector, IdlePastTheThresholdIsAwayFromTheLastInputToTheFirst) {
    // The input comes at any point between two reads of the idle time.
    for (const bool can_watch : {false, true}) {
        // The offsets of 100, 600, 1100 and 1600 ms place the return at different points between
        // two reads. The 71-minute lunch is past the 10-minute threshold but is reported only once
        // the user is back, spanning from the last input to that return.
        for (const milliseconds offset :
             {milliseconds{100}, milliseconds{600}, milliseconds{1100}, milliseconds{1600}}) {
            Harness h;
            h.idle.can_watch = can_watch;
            h.detector.watch(minutes{10});
            h.work(minutes{4});
            const EpochMs last_input = h.idle.last_input;
            h.clock.pass(minutes{71}); // at lunch
            EXPECT_TRUE(h.reports.empty());
            const int reads_while_away = h.idle.queries;
            h.clock.pass(offset);
            h.idle.input();
            const EpochMs back = h.clock.now();
            // Told within a second of the first input, watched or not.
            h.clock.pass(seconds{1});
            ASSERT_EQ(h.reports.size(), 1U) << can_watch << " " << offset.count();
            EXPECT_EQ(h.reports[0], (AwayPeriod{last_input, back}));
            if (can_watch) {
                // Waiting for input, reading only once a minute during lunch.
                EXPECT_LE(reads_while_away, 3 + 71);
                EXPECT_FALSE(h.idle.watching_input());
            }
        }
    }
}

// Each read of zero idle time means the threshold cannot be reached for another ten minutes, so
// 120 minutes of work allows 12 reads plus the first, 13.
TEST(AwayDetector, ReadsIdleNoSoonerThanTheThresholdCouldBeReached) {
    Harness h;
    h.detector.watch(minutes{10});
    // Working steadily for two hours: one read when watching starts, then one
    // every ten minutes at most.
    h.work(minutes{120});
    EXPECT_LE(h.idle.queries, 13);
    EXPECT_TRUE(h.reports.empty());
}

// A 9-minute idle, a 5-minute lock and a 9-minute sleep are each under the 10-minute threshold,
// and none is reported.
TEST(AwayDetector, ShortAbsencesAreNotReported) {
    Harness h;
    h.detector.watch(minutes{10});
    h.clock.pass(minutes{9});
    h.work(minutes{1});
    h.lock.send(SessionEvent::Locked);
    h.clock.pass(minutes{5});
    h.lock.send(SessionEvent::Unlocked);
    h.sleep.send(SessionEvent::Sleeping);
    h.clock.sleep(minutes{9});
    h.sleep.send(SessionEvent::Woke);
    h.clock.pass(minutes{5});
    EXPECT_TRUE(h.reports.empty());
}

// No timer is due while asleep. The report runs from the last input, 3 minutes before the lid
// closed, to the wake. After that, the second absence must start at the wake and not reach back
// into time already told.
TEST(AwayDetector, SleepIsAwayFromTheLastInputBeforeItUntilTheWake) {
    Harness h;
    h.detector.watch(minutes{10});
    h.work(minutes{2});
    h.clock.pass(minutes{3}); // idle a while, then the lid closes
    const EpochMs last_input = h.idle.last_input;
    h.sleep.send(SessionEvent::Sleeping);
    EXPECT_FALSE(h.clock.timer_due());
    h.clock.sleep(minutes{120});
    h.sleep.send(SessionEvent::Woke);
    ASSERT_EQ(h.reports.size(), 1U);
    EXPECT_EQ(h.reports[0], (AwayPeriod{last_input, h.clock.now()}));

    // The idle counter still holds the time before the sleep; that absence was told already.
    h.clock.pass(minutes{12});
    h.idle.input();
    h.clock.pass(seconds{3});
    ASSERT_EQ(h.reports.size(), 2U);
    EXPECT_EQ(h.reports[1].from, h.reports[0].to);
}

// Duplicate Locked and Unlocked events from two services count as one lock. Typing the password
// does not end the absence, which runs from the last input before the lock to the unlock. This
// holds whether or not the idle time had already passed the threshold before locking.
TEST(AwayDetector, LockedThroughASleepIsAwayUntilTheUnlock) {
    for (const bool idle_first : {false, true}) {
        Harness h;
        h.idle.can_watch = true;
        h.detector.watch(minutes{10});
        h.work(minutes{1});
        const EpochMs last_input = h.idle.last_input;
        if (idle_first) h.clock.pass(minutes{11}); // away already, waiting for input
        // Two lock services speak of one lock.
        h.lock.send(SessionEvent::Locked);
        const EpochMs locked = h.clock.now();
        h.clock.pass(minutes{1});
        h.lock.send(SessionEvent::Locked);
        h.sleep.send(SessionEvent::Sleeping);
        h.clock.sleep(minutes{60});
        h.sleep.send(SessionEvent::Woke);
        h.idle.input(); // typing the password
        h.clock.pass(seconds{20});
        EXPECT_TRUE(h.reports.empty());
        h.lock.send(SessionEvent::Unlocked);
        h.lock.send(SessionEvent::Unlocked);
        ASSERT_EQ(h.reports.size(), 1U);
        EXPECT_EQ(h.reports[0].to, h.clock.now());
        // Away from the last input before the lock.
        EXPECT_EQ(h.reports[0].from, last_input) << idle_first << " locked at " << locked;
    }
}

// With no idle source the detector reads at most 1 + 12 times an hour, yet a 15-minute lock is
// still reported from its start at minute 60 to the unlock at minute 75.
TEST(AwayDetector, WithoutAnIdleSourceSleepAndLockStillCount) {
    Harness h;
    h.idle.can_tell = false;
    h.detector.watch(minutes{10});
    h.clock.pass(minutes{60});
    EXPECT_LE(h.idle.queries, 1 + 60 / 5);
    h.lock.send(SessionEvent::Locked);
    h.clock.pass(minutes{15});
    h.lock.send(SessionEvent::Unlocked);
    ASSERT_EQ(h.reports.size(), 1U);
    EXPECT_EQ(h.reports[0], (AwayPeriod{h.at(60), h.at(75)}));
}

// Switching off after 20 idle minutes and on again means the input that follows reports nothing.
TEST(AwayDetector, StoppingWhileAwayForgetsTheAbsence) {
    Harness h;
    h.detector.watch(minutes{10});
    h.clock.pass(minutes{20});
    h.detector.watch(std::nullopt);
    h.idle.input();
    h.detector.watch(minutes{10});
    h.clock.pass(seconds{10});
    EXPECT_TRUE(h.reports.empty());
}

// After 6 idle minutes a threshold cut from 30 to 5 is already passed, so the next input reports
// an absence from kT0.
TEST(AwayDetector, AShorterThresholdTakesEffectAtOnce) {
    Harness h;
    h.detector.watch(minutes{30});
    h.clock.pass(minutes{6});
    h.detector.watch(minutes{5});
    h.clock.pass(seconds{3});
    h.idle.input();
    h.clock.pass(seconds{3});
    ASSERT_EQ(h.reports.size(), 1U);
    EXPECT_EQ(h.reports[0].from, kT0);
}

} // namespace
} // namespace vorla
