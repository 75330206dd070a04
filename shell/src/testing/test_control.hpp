#pragma once

#include <gio/gio.h>

#include "gio/dbus/exported_object.hpp"
#include "gtk/windows/gtk_windows.hpp"

namespace vorla {

// Test builds only: lets the real-app tests run script in a window's page over
// the session bus (dev.vorla.TestControl.Eval). Release builds contain none.
// Served until the answer goes.
ExportedObject export_test_control(GDBusConnection* connection, GtkWindows& windows);

} // namespace vorla
