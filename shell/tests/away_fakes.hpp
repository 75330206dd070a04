#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/presence.hpp"

namespace vorla::testing {

using std::chrono::milliseconds;

// A wall clock moved by hand, with one timer that fires as time passes.
class FakeAwayClock final : public AwayClock {
public:
    explicit FakeAwayClock(EpochMs start) : time_{start} {}

    [[nodiscard]] EpochMs now() const override { return time_; }
    void start_timer(milliseconds delay, std::function<void()> fire) override {
        timer_ = {time_ + delay.count(), std::move(fire)};
        ++timers_started;
    }
    void cancel_timer() override { timer_.reset(); }

    // Time passes while awake: the timer fires when due (and again if it restarts itself).
    void pass(milliseconds by) {
        const EpochMs target = time_ + by.count();
        while (timer_ && timer_->first <= target) {
            time_ = timer_->first;
            std::function<void()> fire = std::move(timer_->second);
            timer_.reset();
            fire();
        }
        time_ = target;
    }
    // Asleep: the wall clock jumps, and timers (monotonic) wait as long again.
    void sleep(milliseconds by) {
        time_ += by.count();
        if (timer_) timer_->first += by.count();
    }
    [[nodiscard]] std::optional<EpochMs> timer_due() const {
        return timer_ ? std::optional{timer_->first} : std::nullopt;
    }

    int timers_started = 0;

private:
    EpochMs time_;
    std::optional<std::pair<EpochMs, std::function<void()>>> timer_;
};

// Idle time from the moment of the last input; nothing when `can_tell` is off.
class FakeIdle final : public IdleSource {
public:
    explicit FakeIdle(const AwayClock& clock) : clock_{clock}, last_input{clock.now()} {}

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
        if (active_) std::exchange(active_, nullptr)();
    }
    [[nodiscard]] bool watching_input() const { return static_cast<bool>(active_); }

    int queries = 0;
    bool can_tell = true;
    bool can_watch = false;

private:
    const AwayClock& clock_;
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
        if (report_) report_(event);
    }
    [[nodiscard]] bool listening() const { return static_cast<bool>(report_); }

    int starts = 0;
    int stops = 0;

private:
    std::function<void(SessionEvent)> report_;
};

} // namespace vorla::testing
