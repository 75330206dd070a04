#include "core/away/away_detector.hpp"

#include <algorithm>

namespace vorla {

using std::chrono::milliseconds;

AwayDetector::~AwayDetector() { stop(); }

void AwayDetector::watch(std::optional<milliseconds> threshold) {
    if (!threshold) {
        stop();
        return;
    }
    const bool was_watching = watching();
    threshold_ = std::max(*threshold, milliseconds{1});
    if (!was_watching) {
        start();
    } else if (!idle_away_) {
        // The threshold moved: when the next read is due moved with it.
        read_idle();
    }
}

void AwayDetector::start() {
    for (SessionEvents* events : deps_.sessions) {
        events->start([this](SessionEvent event) { on_session(event); });
    }
    read_idle();
}

void AwayDetector::stop() {
    if (!watching()) return;
    threshold_.reset();
    for (SessionEvents* events : deps_.sessions) events->stop();
    deps_.clock.cancel_timer();
    deps_.idle.cancel();
    left_at_.reset();
    returned_at_.reset();
    asleep_ = locked_ = idle_away_ = false;
}

void AwayDetector::on_session(SessionEvent event) {
    if (!watching()) return;
    const EpochMs now = deps_.clock.now();
    switch (event) {
        case SessionEvent::Sleeping:
        case SessionEvent::Locked: {
            bool& flag = event == SessionEvent::Sleeping ? asleep_ : locked_;
            if (flag) return;
            flag = true;
            left(now);
            // Nothing to read while the user cannot give input.
            deps_.clock.cancel_timer();
            deps_.idle.cancel();
            note_idle_before(now);
            return;
        }
        case SessionEvent::Woke:
        case SessionEvent::Unlocked: {
            bool& flag = event == SessionEvent::Woke ? asleep_ : locked_;
            if (!flag) return;
            flag = false;
            // Waking to a lock screen is not coming back yet; unlocking it is.
            if (!asleep_ && !locked_) came_back(now);
            return;
        }
    }
}

void AwayDetector::note_idle_before(EpochMs at) {
    deps_.idle.query([this, at](std::optional<milliseconds> idle) {
        if (idle && (asleep_ || locked_)) left(at - idle_since_return(*idle, at).count());
    });
}

void AwayDetector::read_idle() {
    if (!watching() || asleep_ || locked_) return;
    deps_.clock.cancel_timer();
    deps_.idle.cancel();
    deps_.idle.query([this](std::optional<milliseconds> idle) { on_idle(idle); });
}

void AwayDetector::on_idle(std::optional<milliseconds> idle) {
    if (!watching() || asleep_ || locked_) return;
    const auto again = [this](milliseconds delay) {
        deps_.clock.start_timer(delay, [this] { read_idle(); });
    };
    if (!idle) {
        again(kNoIdleRetry);
        return;
    }
    const EpochMs now = deps_.clock.now();
    if (idle_away_) {
        // The idle time only grows until there is input; a smaller one means the user is back.
        if (*idle < last_idle_) {
            came_back(now - idle->count());
            return;
        }
        last_idle_ = *idle;
        await_return();
        return;
    }
    const milliseconds idle_now = idle_since_return(*idle, now);
    if (idle_now >= *threshold_) {
        idle_away_ = true;
        last_idle_ = *idle;
        left(now - idle_now.count());
        await_return();
        return;
    }
    // The threshold cannot be reached sooner than this.
    again(*threshold_ - idle_now);
}

void AwayDetector::await_return() {
    const bool watched = deps_.idle.watch_activity([this] {
        if (watching() && idle_away_ && !asleep_ && !locked_) came_back(deps_.clock.now());
    });
    deps_.clock.start_timer(watched ? kWatchedReturnPoll : kReturnPoll, [this] { read_idle(); });
}

// The idle counter runs on through a lock or a sleep that was already
// reported; only idling after the last return is a new absence.
milliseconds AwayDetector::idle_since_return(milliseconds idle, EpochMs now) const {
    if (!returned_at_) return idle;
    return std::min(idle, milliseconds{std::max<EpochMs>(0, now - *returned_at_)});
}

void AwayDetector::left(EpochMs at) { left_at_ = left_at_ ? std::min(*left_at_, at) : at; }

void AwayDetector::came_back(EpochMs at) {
    const std::optional<EpochMs> from = left_at_;
    left_at_.reset();
    idle_away_ = false;
    returned_at_ = at;
    if (from && at - *from >= threshold_->count() && deps_.report) deps_.report({*from, at});
    // The report may have stopped the watch.
    if (watching()) read_idle();
}

} // namespace vorla
