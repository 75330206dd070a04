#pragma once

#include <string>
#include <string_view>

namespace vorla {

// The installed program's name, for when the running binary's path is unknown.
inline constexpr std::string_view kExecutableName = "vorla";

// The binary's path from the kernel's link to it: a binary replaced while
// running (a package upgrade) reads as "PATH (deleted)", and PATH is where
// its successor lives.
std::string running_binary_path(std::string_view proc_link);

// Where the desktop session looks for what to start at login (the XDG
// autostart folder under the user's configuration directory).
std::string autostart_path(std::string_view config_dir, std::string_view application_id);

// The autostart entry that starts this binary in the background. TryExec makes
// sessions skip it once the binary is gone (the package was removed).
std::string autostart_entry(std::string_view binary_path);

// One argument of a desktop entry's Exec line, quoted and escaped so that the
// session passes it on unchanged.
std::string exec_argument(std::string_view argument);

} // namespace vorla
