#pragma once

#include <string_view>

namespace vorla {

// Whether the tray hosts of the desktop named by XDG_CURRENT_DESKTOP (a
// colon-separated list) paint a symbolic icon in the panel's own colour.
// Others (waybar, swaybar, lxqt-panel and the like) draw it as it is, dark
// on a dark bar, so there the outlined image is the one to offer.
bool tray_recolours_symbolic_icons(std::string_view current_desktop);

} // namespace vorla
