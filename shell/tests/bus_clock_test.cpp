/*
 * Checks that BusClock runs its timers on the thread serving a private D-Bus connection's context,
 * while the main thread only sleeps. Timers are started under clock.mutex(). Starting a timer
 * replaces the pending one, a firing step can start the next, and cancel_timer drops a pending
 * one.
 */
#include "gio/tray/bus_clock.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "main_loop.hpp"

namespace vorla {
namespace {

using testing::PrivateBus;
using namespace std::chrono_literals;

TEST(BusClock, FiresOnTheBusThreadWhileTheMainThreadSleeps) {
    static PrivateBus bus;
    const GObjectPtr<GDBusConnection> connection = bus.connect();
    ASSERT_TRUE(connection);
    GMainContext* bus_thread = bus_thread_context(connection.get());
    ASSERT_NE(bus_thread, nullptr);
    EXPECT_NE(bus_thread, g_main_context_default());

    BusClock clock{bus_thread};
    g_main_context_unref(bus_thread);
    std::atomic<int> fired{0};
    std::atomic<bool> elsewhere{false};
    const std::thread::id main = std::this_thread::get_id();
    {
        const std::lock_guard lock{clock.mutex()};
        // Replaced before it fires: only the second one counts.
        clock.start_timer(20ms, [&] { fired += 100; });
        clock.start_timer(30ms, [&] {
            elsewhere = std::this_thread::get_id() != main;
            ++fired;
            // Steps go on from inside a step.
            clock.start_timer(10ms, [&] { ++fired; });
        });
    }
    // Nothing runs the default context here: the bus thread alone fires.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls every 5 ms for up to five seconds.
    while (fired < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // Two is the replaced-then-fired 30 ms timer plus its nested 10 ms one; the replaced timer's
    // 100 never lands.
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(elsewhere);

    {
        const std::lock_guard lock{clock.mutex()};
        clock.start_timer(10ms, [&] { fired += 100; });
        // Cancelled before its 10 ms pass, so the count must stay at two after 50 ms.
        clock.cancel_timer();
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fired, 2);
    // now() is in epoch milliseconds.
    EXPECT_GT(clock.now(), 1'700'000'000'000);
}

} // namespace
} // namespace vorla
