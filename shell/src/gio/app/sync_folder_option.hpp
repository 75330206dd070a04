#pragma once

#include <string>

namespace vorla {

// `vorla --sync-folder DIR|none`: sets the folder in the running Vorla, or
// with none running in the settings for the next start. The exit status: 0
// done, 1 not taken (a folder Vorla cannot write in, settings not kept, no
// answer), 2 no such folder; each failure with a line on standard error.
int set_sync_folder(const std::string& given);

} // namespace vorla
