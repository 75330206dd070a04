#pragma once

#include <gio/gio.h>

namespace vorla {

// Whether the bus peer `sender` is a tray host known to send Activate a point
// inside its own icon widget rather than on the screen (waybar). Asks the bus
// for the peer's process and reads its name; unknown counts as a screen point.
bool host_sends_widget_points(GDBusConnection* connection, const char* sender);

} // namespace vorla
