#pragma once

#include <chrono>
#include <optional>

#include "core/away/activity_watch.hpp"
#include "core/away/idle_chain.hpp"
#include "gio/app/glib_clock.hpp"
#include "gio/away/dbus_idle.hpp"
#include "gtk/away/x11_idle.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "wayland/wayland_idle.hpp"

namespace vorla {

// Stretches of activity in the running app, from the same idle sources as
// away detection but sources of their own, so that neither watch cancels the
// other's; the main page hears of each (see activity_watch.hpp).
class ActivityServices {
public:
    explicit ActivityServices(GtkWindows& windows);
    ActivityServices(const ActivityServices&) = delete;
    ActivityServices& operator=(const ActivityServices&) = delete;

    // The page's request: a period while the reminder is on and no timer runs.
    void watch(std::optional<std::chrono::minutes> period);

private:
    GtkWindows& windows_;
    GlibClock clock_;
    X11Idle x11_idle_;
    WaylandIdle wayland_idle_;
    DBusIdle mutter_idle_{kMutterIdle};
    DBusIdle session_idle_{kSessionIdle};
    IdleChain idle_{{&x11_idle_, &wayland_idle_, &mutter_idle_, &session_idle_}};
    ActivityWatch watch_;
};

} // namespace vorla
