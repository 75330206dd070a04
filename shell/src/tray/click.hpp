#pragma once

#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

// A tray event: a left-button release hides the popup if it shows, otherwise
// places it under the icon, shows it and gives it focus. Every other event is
// the host's business (the menu opens on the right button by itself).
void handle_tray_event(Windows& windows, const TrayEvent& event);

// Places the popup under `icon`, shows it and gives it focus.
void show_popup_under(Windows& windows, const IconRect& icon);

} // namespace vorla
