#pragma once

#include <string>

namespace vorla {

// The application action that sets the running Vorla's sync folder; its text
// parameter is the folder's absolute path, or empty to stop syncing.
inline constexpr const char* kSyncFolderAction = "sync-folder";

// `vorla --sync-folder DIR|none`: sets the folder in the running Vorla, or
// with none running in the settings for the next start. The exit status: 0
// done, 1 not kept, 2 no such folder (with a line on standard error).
int set_sync_folder(const std::string& given);

} // namespace vorla
