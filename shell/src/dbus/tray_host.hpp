#pragma once

#include <gio/gio.h>

namespace vorla {

// Whether the desktop has a tray that will show Vorla's item: a
// StatusNotifierWatcher owns its name on the session bus.
bool tray_host_present(GDBusConnection* bus);

} // namespace vorla
