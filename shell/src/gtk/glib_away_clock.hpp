#pragma once

#include <glib.h>

#include "platform/presence.hpp"

namespace vorla {

// The wall clock and one GLib timeout. GLib's timeouts run on the monotonic
// clock, which stands still while the computer sleeps; sleep is heard from
// logind instead.
class GlibAwayClock final : public AwayClock {
public:
    GlibAwayClock() = default;
    GlibAwayClock(const GlibAwayClock&) = delete;
    GlibAwayClock& operator=(const GlibAwayClock&) = delete;
    ~GlibAwayClock() override { cancel_timer(); }

    [[nodiscard]] EpochMs now() const override;
    void start_timer(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel_timer() override;

private:
    static gboolean on_timeout(gpointer self);

    guint source_ = 0;
    std::function<void()> fire_;
};

} // namespace vorla
