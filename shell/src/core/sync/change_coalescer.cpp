/*
 * `waiting_` ensures at most one timer runs per burst; cancel stops that timer and drops the
 * pending call.
 */
#include "core/sync/change_coalescer.hpp"

namespace vorla {

void ChangeCoalescer::poke() {
    if (waiting_) return;
    waiting_ = true;
    clock_.start_timer(kBurst, [this] {
        waiting_ = false;
        tell_();
    });
}

void ChangeCoalescer::cancel() {
    if (!waiting_) return;
    waiting_ = false;
    clock_.cancel_timer();
}

} // namespace vorla
