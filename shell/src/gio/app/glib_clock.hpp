#pragma once

#include <glib.h>

#include "glib/source_id.hpp"
#include "platform/clock.hpp"

namespace vorla {

// The wall clock and one GLib timeout. GLib's timeouts run on the monotonic
// clock, which stands still while the computer sleeps; sleep is heard from
// logind instead.
class GlibClock final : public Clock {
public:
    GlibClock() = default;
    GlibClock(const GlibClock&) = delete;
    GlibClock& operator=(const GlibClock&) = delete;
    ~GlibClock() override { cancel_timer(); }

    [[nodiscard]] EpochMs now() const override;
    void start_timer(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel_timer() override;

private:
    static gboolean on_timeout(gpointer self);

    SourceId source_;
    std::function<void()> fire_;
};

} // namespace vorla
