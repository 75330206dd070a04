#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "platform/clock.hpp"

namespace vorla::testing {

using std::chrono::milliseconds;

// A wall clock moved by hand, with one timer that fires as time passes.
class FakeClock final : public Clock {
public:
    explicit FakeClock(EpochMs start) : time_{start} {}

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

} // namespace vorla::testing
