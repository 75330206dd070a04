#include "gio/app/glib_clock.hpp"

#include <algorithm>

namespace vorla {

EpochMs GlibClock::now() const { return g_get_real_time() / 1000; }

void GlibClock::start_timer(std::chrono::milliseconds delay, std::function<void()> fire) {
    cancel_timer();
    fire_ = std::move(fire);
    const auto ms = static_cast<guint>(
        std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, G_MAXINT32));
    // Whole seconds let GLib wake us together with other work.
    source_.reset(ms >= 2000 && ms % 1000 == 0 ? g_timeout_add_seconds(ms / 1000, on_timeout, this)
                                               : g_timeout_add(ms, on_timeout, this));
}

void GlibClock::cancel_timer() {
    source_.reset();
    fire_ = nullptr;
}

gboolean GlibClock::on_timeout(gpointer self) {
    auto* clock = static_cast<GlibClock*>(self);
    clock->source_.forget();
    // The call may start the next timer.
    const std::function<void()> fire = std::move(clock->fire_);
    clock->fire_ = nullptr;
    if (fire) fire();
    return G_SOURCE_REMOVE;
}

} // namespace vorla
