#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/away/idle_notices.hpp"
#include "platform/presence.hpp"

namespace vorla {

// The idle time under a Wayland compositor that offers an idle protocol
// (wlroots desktops, KDE Plasma), on a Wayland connection of our own: GTK
// may well be on XWayland, whose idle time sees only X11 programs. Asks for
// notices only while `track` has a threshold, so nothing wakes us while no
// timer runs. Cannot tell without WAYLAND_DISPLAY or such a protocol.
class WaylandIdle final : public IdleSource {
public:
    WaylandIdle();
    WaylandIdle(const WaylandIdle&) = delete;
    WaylandIdle& operator=(const WaylandIdle&) = delete;
    ~WaylandIdle() override;

    // Whether the compositor offers an idle protocol (connects the first time).
    bool available();
    // Asks for notices fit for this threshold, or none.
    void track(std::optional<std::chrono::milliseconds> threshold);
    // Asks for notices after this much idle time, or none.
    void track_timeout(std::optional<std::chrono::milliseconds> timeout);

    void query(Answer answer) override;
    bool watch_activity(std::function<void()> active) override;
    void cancel() override;

private:
    struct Connection;

    void disconnect();
    void on_idled();
    void on_resumed();
    template <typename Notice>
    static void idled_event(void* self, Notice* notice);
    template <typename Notice>
    static void resumed_event(void* self, Notice* notice);
    static gboolean on_readable(gint fd, GIOCondition condition, gpointer self);

    std::unique_ptr<Connection> connection_;
    bool tried_ = false;
    guint source_ = 0;
    std::optional<IdleNotices> notices_;
    std::function<void()> active_;
};

} // namespace vorla
