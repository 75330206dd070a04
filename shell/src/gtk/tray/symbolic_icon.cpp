/*
 * Finds the symbolic tray icon through GTK's default icon theme, first adding the share/icons
 * folder beside the running program to the search path, and reports its name and the folder of its
 * theme.
 */
#include "gtk/tray/symbolic_icon.hpp"

#include <gtk/gtk.h>

namespace vorla {
namespace {

// .../icons/hicolor/symbolic/apps/NAME.svg -> .../icons
std::string theme_root(const char* file) {
    std::string root{file};
    // Four levels up: from <root>/hicolor/symbolic/apps/NAME.svg this strips NAME.svg, apps,
    // symbolic and hicolor.
    for (int level = 0; level < 4; ++level) {
        const std::size_t slash = root.rfind('/');
        // A path too short to climb four levels gives an empty theme folder.
        if (slash == std::string::npos || slash == 0) return {};
        root.erase(slash);
    }
    return root;
}

} // namespace

std::optional<ThemedIcon> find_symbolic_tray_icon() {
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    if (theme == nullptr) return std::nullopt;
    // Read from /proc, so the prefix follows the real program file, not how it was started.
    if (g_autofree char* program = g_file_read_link("/proc/self/exe", nullptr)) {
        g_autofree char* bin = g_path_get_dirname(program);
        g_autofree char* icons = g_build_filename(bin, "..", "share", "icons", nullptr);
        g_autofree char* canonical = g_canonicalize_filename(icons, nullptr);
        gtk_icon_theme_prepend_search_path(theme, canonical);
    }
    // Looked up at 22 pixels; only the file's path is used, to find the theme folder.
    g_autoptr(GtkIconInfo) info = gtk_icon_theme_lookup_icon(theme, kSymbolicTrayIcon, 22,
                                                             static_cast<GtkIconLookupFlags>(0));
    const char* file = info != nullptr ? gtk_icon_info_get_filename(info) : nullptr;
    if (file == nullptr) return std::nullopt;
    return ThemedIcon{kSymbolicTrayIcon, theme_root(file)};
}

} // namespace vorla
