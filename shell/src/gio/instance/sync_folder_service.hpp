#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "gio/dbus/exported_object.hpp"

namespace vorla {

// Where a later `vorla --sync-folder` asks this running Vorla to take a folder.
inline constexpr const char* kSyncFolderPath = "/dev/vorla/app/Sync";
inline constexpr const char* kSyncFolderInterface = "dev.vorla.Sync";

// Sets the sync folder (none: stops syncing); why it could not, for the user.
using SetSyncFolder = std::function<std::optional<std::string>(std::optional<std::string>)>;

// Serves SetFolder(s folder): an absolute folder, or empty to stop syncing.
// Answers nothing once the folder is taken, or an error with the reason, so
// the command line can say it and fail instead of reporting success.
ExportedObject publish_sync_folder_service(GDBusConnection* connection, SetSyncFolder set);

} // namespace vorla
