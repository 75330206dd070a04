#include "gtk/away/x11_idle.hpp"

#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/sync.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>

#include <cstring>

namespace vorla {

// Our own X connection, for the alarm's events only.
struct X11Idle::Connection {
    Display* display;
    int sync_event_base = 0;
    XSyncCounter idle_counter = None;
    XSyncAlarm alarm = None;

    explicit Connection(Display* x) : display{x} {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { XCloseDisplay(display); }
};

namespace {

// The server's own idle time as a counter: what the screen-saver extension
// reads, so every input that resets one resets the other.
XSyncCounter find_idle_counter(Display* x) {
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(x, &count);
    XSyncCounter found = None;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(counters[i].name, "IDLETIME") == 0) found = counters[i].counter;
    }
    if (counters != nullptr) XSyncFreeSystemCounterList(counters);
    return found;
}

std::optional<std::chrono::milliseconds> read_idle() {
    GdkDisplay* display = gdk_display_get_default();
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
    arm_alarm(true);
    if (source_ == 0) {
        source_ = g_unix_fd_add(ConnectionNumber(connection_->display), G_IO_IN, on_readable, this);
    }
    return true;
}

void X11Idle::cancel() {
    active_ = nullptr;
    g_clear_handle_id(&source_, g_source_remove);
    if (connection_) arm_alarm(false);
}

bool X11Idle::open_watch_connection() {
    if (connection_) return true;
    if (unavailable_) return false;
    GdkDisplay* display = gdk_display_get_default();
    unavailable_ = true;
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    Display* x = XOpenDisplay(gdk_display_get_name(display));
    if (x == nullptr) return false;
    auto connection = std::make_unique<Connection>(x);
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XSyncQueryExtension(x, &connection->sync_event_base, &error) == False ||
        XSyncInitialize(x, &major, &minor) == False) {
        return false;
    }
    connection->idle_counter = find_idle_counter(x);
    if (connection->idle_counter == None) return false;
    unavailable_ = false;
    connection_ = std::move(connection);
    return true;
}

// An alarm on the idle counter falling below 1 ms: the server sends it the
// moment any input resets its idle time, whatever window has the input and
// however the input was made (a device, XTest, a warped pointer), where raw
// input events miss the last two.
void X11Idle::arm_alarm(bool on) {
    Display* x = connection_->display;
    if (connection_->alarm != None) {
        XSyncDestroyAlarm(x, connection_->alarm);
        connection_->alarm = None;
    }
    if (on) {
        XSyncAlarmAttributes attributes{};
        attributes.trigger.counter = connection_->idle_counter;
        attributes.trigger.value_type = XSyncAbsolute;
        attributes.trigger.test_type = XSyncNegativeTransition;
        XSyncIntToValue(&attributes.trigger.wait_value, 1);
        XSyncIntToValue(&attributes.delta, 0);
        attributes.events = True;
        connection_->alarm = XSyncCreateAlarm(x,
                                              XSyncCACounter | XSyncCAValueType | XSyncCATestType |
                                                  XSyncCAValue | XSyncCADelta | XSyncCAEvents,
                                              &attributes);
    }
    XFlush(x);
}

gboolean X11Idle::on_readable(gint, GIOCondition, gpointer self) {
    auto* idle = static_cast<X11Idle*>(self);
    bool input = false;
    Display* x = idle->connection_->display;
    const int alarm_notify = idle->connection_->sync_event_base + XSyncAlarmNotify;
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        input = input || event.type == alarm_notify;
    }
    if (!input || !idle->active_) return G_SOURCE_CONTINUE;
    const std::function<void()> active = std::move(idle->active_);
    idle->source_ = 0;
    idle->cancel();
    active();
    return G_SOURCE_REMOVE;
}

} // namespace vorla
