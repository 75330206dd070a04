#include "gtk/x11_idle.hpp"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>

namespace vorla {
namespace {

std::optional<std::chrono::milliseconds> read_idle() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return std::nullopt;
    Display* x = gdk_x11_display_get_xdisplay(display);
    int event_base = 0;
    int error_base = 0;
    if (XScreenSaverQueryExtension(x, &event_base, &error_base) == False) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == nullptr) return std::nullopt;
    std::optional<std::chrono::milliseconds> idle;
    if (XScreenSaverQueryInfo(x, DefaultRootWindow(x), info) != 0) {
        idle = std::chrono::milliseconds{info->idle};
    }
    XFree(info);
    return idle;
}

} // namespace

X11Idle::~X11Idle() {
    cancel();
    if (watch_display_ != nullptr) XCloseDisplay(watch_display_);
}

void X11Idle::query(Answer answer) { answer(read_idle()); }

bool X11Idle::watch_activity(std::function<void()> active) {
    if (!open_watch_connection()) return false;
    active_ = std::move(active);
    select_input(true);
    if (source_ == 0) {
        source_ = g_unix_fd_add(ConnectionNumber(watch_display_), G_IO_IN, on_readable, this);
    }
    return true;
}

void X11Idle::cancel() {
    active_ = nullptr;
    g_clear_handle_id(&source_, g_source_remove);
    if (watch_display_ != nullptr) select_input(false);
}

bool X11Idle::open_watch_connection() {
    if (watch_display_ != nullptr) return true;
    if (unavailable_) return false;
    GdkDisplay* display = gdk_display_get_default();
    unavailable_ = true;
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    Display* x = XOpenDisplay(gdk_display_get_name(display));
    if (x == nullptr) return false;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (XQueryExtension(x, "XInputExtension", &xi_opcode_, &event, &error) == False ||
        XIQueryVersion(x, &major, &minor) != Success) {
        XCloseDisplay(x);
        return false;
    }
    unavailable_ = false;
    watch_display_ = x;
    return true;
}

// Raw events reach a client that selects them on the root window whatever
// window has the input, and stop at once when deselected.
void X11Idle::select_input(bool on) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawMotion);
        XISetMask(bits, XI_RawTouchBegin);
    }
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(watch_display_, DefaultRootWindow(watch_display_), &mask, 1);
    XFlush(watch_display_);
}

gboolean X11Idle::on_readable(gint, GIOCondition, gpointer self) {
    auto* idle = static_cast<X11Idle*>(self);
    bool input = false;
    while (XPending(idle->watch_display_) > 0) {
        XEvent event;
        XNextEvent(idle->watch_display_, &event);
        input =
            input || (event.type == GenericEvent && event.xcookie.extension == idle->xi_opcode_);
    }
    if (!input || !idle->active_) return G_SOURCE_CONTINUE;
    const std::function<void()> active = std::move(idle->active_);
    idle->source_ = 0;
    idle->cancel();
    active();
    return G_SOURCE_REMOVE;
}

} // namespace vorla
