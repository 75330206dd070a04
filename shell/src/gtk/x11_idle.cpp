/*
 * Gives the shell the user's idle time on X11, and a one-shot call at the next input. Idle time is
 * read from the screen-saver extension over GDK's own connection, and the answer comes back at
 * once. Watching opens a second X connection, selects XInput 2 raw key, button, motion and touch
 * events on its root window, and feeds that connection's socket into the GLib main loop. The first
 * raw event fires the stored callback once and ends the watch. The connection is kept for later
 * watches, and a failed attempt to open it is remembered and not retried.
 */
#include "gtk/x11_idle.hpp"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>

#include <array>

namespace vorla {

// Our own X connection, for raw input events only.
struct X11Idle::Connection {
    Display* display;
    // The XInput extension's major opcode, which marks the generic events that belong to XInput.
    int xi_opcode = 0;

    // Owns the display: the destructor closes it, and copying is deleted so it is closed exactly
    // once.
    explicit Connection(Display* x) : display{x} {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { XCloseDisplay(display); }
};

namespace {

std::optional<std::chrono::milliseconds> read_idle() {
    GdkDisplay* display = gdk_display_get_default();
    // Only a GDK X11 display has an Xlib Display to query.
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return std::nullopt;
    Display* x = gdk_x11_display_get_xdisplay(display);
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    // XWayland sees only input to X11 programs: work in Wayland programs
    // would look like idling.
    if (XQueryExtension(x, "XWAYLAND", &opcode, &event_base, &error_base) != False) {
        return std::nullopt;
    }
    if (XScreenSaverQueryExtension(x, &event_base, &error_base) == False) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == nullptr) return std::nullopt;
    std::optional<std::chrono::milliseconds> idle;
    // `idle` is the server's count of milliseconds since the last input. A failed query leaves the
    // answer empty, and `info` is freed either way.
    if (XScreenSaverQueryInfo(x, DefaultRootWindow(x), info) != 0) {
        idle = std::chrono::milliseconds{info->idle};
    }
    XFree(info);
    return idle;
}

} // namespace

X11Idle::X11Idle() = default;

X11Idle::~X11Idle() { cancel(); }

void X11Idle::query(Answer answer) { answer(read_idle()); }

bool X11Idle::watch_activity(std::function<void()> active) {
    if (!open_watch_connection()) return false;
    active_ = std::move(active);
    select_input(true);
    // The source is added only once, so a second watch while one runs just replaces the callback
    // and reselects the same events.
    if (source_ == 0) {
        source_ = g_unix_fd_add(ConnectionNumber(connection_->display), G_IO_IN, on_readable, this);
    }
    return true;
}

void X11Idle::cancel() {
    active_ = nullptr;
    g_clear_handle_id(&source_, g_source_remove);
    if (connection_) select_input(false);
}

bool X11Idle::open_watch_connection() {
    if (connection_) return true;
    if (unavailable_) return false;
    GdkDisplay* display = gdk_display_get_default();
    // This is set before any step that can fail, so every early return below leaves it set and
    // later calls give up at once. Only full success clears it.
    unavailable_ = true;
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    Display* x = XOpenDisplay(gdk_display_get_name(display));
    if (x == nullptr) return false;
    // On the failure return below, this unique_ptr closes the display through ~Connection.
    auto connection = std::make_unique<Connection>(x);
    int event = 0;
    int error = 0;
    int major = 2;
    // Asks for XInput 2.2, the version that has the raw touch events selected below.
    int minor = 2;
    if (XQueryExtension(x, "XInputExtension", &connection->xi_opcode, &event, &error) == False ||
        XIQueryVersion(x, &major, &minor) != Success) {
        return false;
    }
    unavailable_ = false;
    connection_ = std::move(connection);
    return true;
}

// Raw events reach a client that selects them on the root window whatever
// window has the input, and stop at once when deselected.
void X11Idle::select_input(bool on) {
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
    if (on) {
        XISetMask(bits.data(), XI_RawKeyPress);
        XISetMask(bits.data(), XI_RawButtonPress);
        XISetMask(bits.data(), XI_RawMotion);
        XISetMask(bits.data(), XI_RawTouchBegin);
    }
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
    Display* x = connection_->display;
    XISelectEvents(x, DefaultRootWindow(x), &mask, 1);
    XFlush(x);
}

gboolean X11Idle::on_readable(gint, GIOCondition, gpointer self) {
    auto* idle = static_cast<X11Idle*>(self);
    bool input = false;
    Display* x = idle->connection_->display;
    const int xi = idle->connection_->xi_opcode;
    // Every queued event is read, so none is left in Xlib's buffer once the socket stops being
    // readable. Any XInput generic event counts as input.
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        input = input || (event.type == GenericEvent && event.xcookie.extension == xi);
    }
    if (!input || !idle->active_) return G_SOURCE_CONTINUE;
    // The callback is moved out first and `source_` is zeroed, so cancel clears the watch without
    // removing the source that is dispatching now; returning G_SOURCE_REMOVE removes it instead.
    // The callback runs last, so it may start a new watch.
    const std::function<void()> active = std::move(idle->active_);
    idle->source_ = 0;
    idle->cancel();
    active();
    return G_SOURCE_REMOVE;
}

} // namespace vorla
