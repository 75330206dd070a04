#include "gtk/activation_token.hpp"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <string>

namespace vorla {

void accept_activation_token(std::string_view token) {
#ifdef GDK_WINDOWING_WAYLAND
    GdkDisplay* display = gdk_display_get_default();
    if (token.empty() || display == nullptr || !GDK_IS_WAYLAND_DISPLAY(display)) return;
    gdk_wayland_display_set_startup_notification_id(display, std::string{token}.c_str());
#else
    (void)token;
#endif
}

void forward_launch_token() {
    const char* token = g_getenv("XDG_ACTIVATION_TOKEN");
    if (token == nullptr || *token == '\0' || g_getenv("WAYLAND_DISPLAY") == nullptr) return;
    // GTK sends DESKTOP_STARTUP_ID along with a second start's activation and
    // hands it to the Wayland display, which spends it on the next present().
    if (g_getenv("DESKTOP_STARTUP_ID") == nullptr) g_setenv("DESKTOP_STARTUP_ID", token, TRUE);
    // A token is good for one activation: programs Vorla starts must not reuse it.
    g_unsetenv("XDG_ACTIVATION_TOKEN");
}

} // namespace vorla
