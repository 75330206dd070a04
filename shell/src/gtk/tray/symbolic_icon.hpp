#pragma once

#include <optional>
#include <string>

namespace vorla {

inline constexpr const char* kSymbolicTrayIcon = "dev.vorla.app-symbolic";

struct ThemedIcon {
    std::string name;
    std::string theme_path; // the folder holding the icon's theme
};

// Vorla's symbolic tray glyph where it is installed: beside the program
// (<prefix>/share/icons for <prefix>/bin/vorla) or in the desktop's icon
// themes. Nothing when it is not installed, so hosts keep to the image.
std::optional<ThemedIcon> find_symbolic_tray_icon();

} // namespace vorla
