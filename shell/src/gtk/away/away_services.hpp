#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/away/away_detector.hpp"
#include "core/away/idle_chain.hpp"
#include "gio/app/glib_clock.hpp"
#include "gio/away/dbus_idle.hpp"
#include "gio/away/logind_sleep.hpp"
#include "gio/away/screen_lock.hpp"
#include "gtk/away/x11_idle.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "wayland/wayland_idle.hpp"

namespace vorla {

// Away detection in the running app: the idle time (from the X server, or
// under Wayland from the compositor's idle protocol, GNOME's compositor or
// the session's screen saver),
// sleep and lock notices, and the main page told of each absence (see
// away_event.hpp).
class AwayServices {
public:
    explicit AwayServices(GtkWindows& windows);
    AwayServices(const AwayServices&) = delete;
    AwayServices& operator=(const AwayServices&) = delete;

    // The page's request: a threshold while a timer runs, nothing otherwise.
    void watch(std::optional<std::chrono::milliseconds> threshold);
    // Test builds: a threshold used instead of the page's, or nothing.
    void set_threshold_override(std::optional<std::chrono::milliseconds> threshold);
    // Whether any idle source can tell how long the user has been inactive.
    void find_idle_time(std::function<void(bool)> found);

private:
    void apply();
    void tell_page(const AwayPeriod& period);

    GtkWindows& windows_;
    GlibClock clock_;
    X11Idle x11_idle_;
    DBusIdle mutter_idle_{kMutterIdle};
    DBusIdle session_idle_{kSessionIdle};
    WaylandIdle wayland_idle_;
    IdleChain idle_{{&x11_idle_, &wayland_idle_, &mutter_idle_, &session_idle_}};
    // Asked apart from the ones above: a new watch cancels their calls.
    DBusIdle mutter_probe_{kMutterIdle};
    DBusIdle session_probe_{kSessionIdle};
    IdleChain probe_{{&x11_idle_, &wayland_idle_, &mutter_probe_, &session_probe_}};
    LogindSleep sleep_;
    ScreenLock lock_;
    AwayDetector detector_;
    std::optional<std::chrono::milliseconds> requested_;
    std::optional<std::chrono::milliseconds> override_;
};

} // namespace vorla
