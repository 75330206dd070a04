/*
 * Provides test doubles for the idle source and session event interfaces. FakeIdle derives the
 * idle time on the shared fake clock from the last input(), and can be set to fail or to support
 * input watching. FakeSessionEvents holds one listener and lets a test send events to it. Both
 * count their calls so tests can bound polling and starts.
 */
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "fake_clock.hpp"
#include "platform/presence.hpp"

namespace vorla::testing {

using std::chrono::milliseconds;

// Idle time from the moment of the last input; nothing when `can_tell` is off.
class FakeIdle final : public IdleSource {
public:
    // The idle time starts at zero because the clock's time at construction counts as the last
    // input.
    explicit FakeIdle(const Clock& clock) : clock_{clock}, last_input{clock.now()} {}

    void query(Answer answer) override {
        ++queries;
        if (!can_tell) {
            answer(std::nullopt);
            return;
        }
        answer(milliseconds{clock_.now() - last_input});
    }
    bool watch_activity(std::function<void()> active) override {
        if (!can_watch) return false;
        active_ = std::move(active);
        return true;
    }
    void cancel() override { active_ = nullptr; }

    void input() {
        last_input = clock_.now();
        // exchange clears the watch before calling it, so one input fires the callback once, and a
        // callback that watches again is not erased.
        if (active_) std::exchange(active_, nullptr)();
    }
    [[nodiscard]] bool watching_input() const { return static_cast<bool>(active_); }

    int queries = 0;
    bool can_tell = true;
    bool can_watch = false;

private:
    const Clock& clock_;
    std::function<void()> active_;

public:
    EpochMs last_input;
};

class FakeSessionEvents final : public SessionEvents {
public:
    void start(std::function<void(SessionEvent)> report) override {
        report_ = std::move(report);
        ++starts;
    }
    void stop() override {
        report_ = nullptr;
        ++stops;
    }
    void send(SessionEvent event) {
        // Sending while stopped does nothing, so events after stop() never reach the code under
        // test.
        if (report_) report_(event);
    }
    [[nodiscard]] bool listening() const { return static_cast<bool>(report_); }

    int starts = 0;
    int stops = 0;

private:
    std::function<void(SessionEvent)> report_;
};

} // namespace vorla::testing
