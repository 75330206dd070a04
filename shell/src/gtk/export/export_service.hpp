#pragma once

#include <gio/gio.h>

#include "gio/dbus/exported_object.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "platform/files.hpp"

namespace vorla {

// Where a later `vorla --export` asks this running Vorla for an export.
inline constexpr const char* kExportPath = "/dev/vorla/app/Export";
inline constexpr const char* kExportInterface = "dev.vorla.Export";

// Serves Export(file, from, to, format) (empty for an absent option; an
// absolute file): the main window's page makes the text, this process writes
// it. Answers nothing once written, or an error with a sentence for the user.
ExportedObject publish_export_service(GDBusConnection* connection, GtkWindows& windows,
                                      Files& files);

} // namespace vorla
