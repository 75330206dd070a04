#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app/config.hpp"

namespace vorla {

// Vorla's own command-line options; a plain start takes none.
struct CommandLineOption {
    std::string_view name; // without the leading "--"
    std::string_view description;
    std::string_view argument = {}; // how --help names its value; empty for a flag
};

inline constexpr std::string_view kVersionOption = "version";
inline constexpr std::string_view kBackgroundOption = "background";
inline constexpr std::string_view kQuitOption = "quit";
inline constexpr std::string_view kExportOption = "export";
inline constexpr std::string_view kFromOption = "from";
inline constexpr std::string_view kToOption = "to";
inline constexpr std::string_view kFormatOption = "format";
inline constexpr std::string_view kDateOption = "date";
inline constexpr std::string_view kJsonOption = "json";
inline constexpr std::string_view kWatchOption = "watch";
inline constexpr std::string_view kSyncFolderOption = "sync-folder";

inline constexpr std::array<CommandLineOption, 11> kCommandLineOptions{{
    {kVersionOption, "Print the version and exit"},
    {kBackgroundOption, "Start with only the tray icon, the main window hidden"},
    {kQuitOption, "Ask the running Vorla to quit"},
    {kExportOption, "Export the tasks to FILE and exit (CSV, or JSON for a .json file)", "FILE"},
    {kFromOption, "With --export: start with this day", "YYYY-MM-DD"},
    {kToOption, "With --export: end with this day", "YYYY-MM-DD"},
    {kFormatOption,
     "With --export: csv or json; with status: a template of {name}, {time}, {today}", "FORMAT"},
    {kDateOption, "With add: the day to add the task to (default: today)", "YYYY-MM-DD"},
    {kJsonOption, "With status: print one JSON object"},
    {kWatchOption, "With status: print again on every change, and each second while a timer runs"},
    {kSyncFolderOption,
     "Sync the tasks through DIR, a folder a sync tool keeps in step (none: stop syncing)", "DIR"},
}};

// How --help names the actions that take the place of a plain start.
inline constexpr std::string_view kCommandsParameter = "[COMMAND [NAME]]";
inline constexpr std::string_view kCommandsDescription =
    "Commands, for the running Vorla (started in the background when none runs):\n"
    "  start [NAME]   Start the named task of today (added when missing), or the last one\n"
    "  stop           Stop the running timer\n"
    "  toggle         Stop the running timer, or start the last task again\n"
    "  add [NAME]     Add a task (--date for another day); without a name, open the field\n"
    "  today          Show today's tasks\n"
    "  status         Print the running task and its time (--json, --watch, --format)\n"
    "\n"
    "Exit status: 0 done, 1 refused (the reason on standard error), 2 a wrong command\n"
    "line or date, 3 (status) Vorla is not running.\n";

// Exit status for a command line Vorla does not understand.
inline constexpr int kUsageExitCode = 2;

// The one line a start with no display to open prints before it exits with 1.
inline constexpr std::string_view kNoDisplayMessage =
    "Vorla needs a graphical session: no Wayland or X11 display found";

// "Vorla 0.1.0"
std::string version_line(const AppIdentity& identity);

// Whether the main window appears at start-up. A background start (from the
// session's autostart) leaves only the tray item, but only when a tray is
// there to show it: a hidden window with no tray would strand the user.
bool main_window_shown_at_start(bool background, bool tray_host_present);

} // namespace vorla
