#pragma once

#include <optional>

#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

// The last icon point a host gave on the screen, physical px: where the popup
// goes when a route gives none (the menu) or one that is not on the screen.
struct IconMemory {
    std::optional<PhysicalPoint> last;
};

// A tray event: a left-button release hides the popup if it shows, otherwise
// places it beside the icon, shows it and gives it focus. Every other event is
// the host's business (the menu opens on the right button by itself).
void handle_tray_event(Windows& windows, IconMemory& memory, const TrayEvent& event);

// Shows the popup beside the icon the way the menu's "Today's Tasks" does:
// at the pointer where it can be trusted, else at the last icon point, else
// in the panel's tray corner.
void show_popup_from_menu(Windows& windows, const IconMemory& memory);

// Shows the popup beside the icon from elsewhere (a notification): at the
// last icon point, else in the panel's tray corner.
void show_popup_at_icon(Windows& windows, const IconMemory& memory);

// Places the popup under `icon`, shows it and gives it focus.
void show_popup_under(Windows& windows, const IconRect& icon);

} // namespace vorla
