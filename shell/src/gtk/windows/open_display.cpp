/*
 * Initializes GTK and writes a display named on the command line into DISPLAY or WAYLAND_DISPLAY,
 * whichever the opened backend uses.
 */
#include "gtk/windows/open_display.hpp"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace vorla {

bool open_display() {
    if (gtk_init_check(nullptr, nullptr) == FALSE) return false;
    const char* asked = gdk_get_display_arg_name();
    if (asked == nullptr) return true; // the environment's display: already there
    GdkDisplay* display = gdk_display_get_default();
    // The third argument overwrites any value already in the environment.
    if (GDK_IS_X11_DISPLAY(display)) g_setenv("DISPLAY", asked, TRUE);
    if (GDK_IS_WAYLAND_DISPLAY(display)) g_setenv("WAYLAND_DISPLAY", asked, TRUE);
    return true;
}

} // namespace vorla
