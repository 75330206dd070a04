/*
 * Loads each compiled-in icon size that exists and makes the set the default for all GTK windows.
 */
#include "gtk/tray/app_icons.hpp"

#include <gtk/gtk.h>

#include <array>
#include <string>

namespace vorla {

void install_window_icons() {
    static constexpr std::array<int, 6> kSizes{16, 24, 32, 48, 64, 256};
    GList* icons = nullptr;
    for (const int size : kSizes) {
        const std::string path =
            "/dev/vorla/app/shell/icons/vorla-" + std::to_string(size) + ".png";
        if (GdkPixbuf* icon = gdk_pixbuf_new_from_resource(path.c_str(), nullptr)) {
            icons = g_list_append(icons, icon);
        }
    }
    // With no size loaded, the default icon list is left as it was.
    if (icons == nullptr) return;
    gtk_window_set_default_icon_list(icons);
    // GTK keeps its own references, so the list and the pixbufs are released here.
    g_list_free_full(icons, g_object_unref);
}

} // namespace vorla
