#include "gtk/x11_idle.hpp"

#include <X11/extensions/scrnsaver.h>
#include <gdk/gdkx.h>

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

void X11Idle::query(Answer answer) { answer(read_idle()); }

} // namespace vorla
