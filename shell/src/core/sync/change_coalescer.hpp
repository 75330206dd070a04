#pragma once

#include <chrono>
#include <functional>

#include "platform/clock.hpp"

namespace vorla {

// Turns a burst of folder changes into one call of `tell`: the first change
// starts one timer, the ones during it ride along, and the call comes when it
// ends. Nothing runs while nothing changes.
class ChangeCoalescer {
public:
    static constexpr std::chrono::milliseconds kBurst{300};

    ChangeCoalescer(Clock& clock, std::function<void()> tell)
        : clock_{clock}, tell_{std::move(tell)} {}
    ChangeCoalescer(const ChangeCoalescer&) = delete;
    ChangeCoalescer& operator=(const ChangeCoalescer&) = delete;
    ~ChangeCoalescer() { cancel(); }

    // Something changed.
    void poke();
    // A change still waiting is dropped (the folder was given up).
    void cancel();

private:
    Clock& clock_;
    std::function<void()> tell_;
    bool waiting_ = false;
};

} // namespace vorla
