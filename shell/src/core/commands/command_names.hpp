#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vorla {

// Every command the page may send, in one list: a command can only be
// registered under a name listed here, and the page's test reads this list to
// check that both sides use the same names.
// One name a line, so that a new command is a one-line change.
// clang-format off
inline constexpr auto kCommandNames = std::to_array<std::string_view>({
    "update_menu_bar_title",
    "close_popup_window",
    "open_main_window",
    "quit_app",
    "write_journal",
    "read_journal",
    "save_export",
    "open_import",
    "list_backups",
    "read_backup",
    "set_away_watch",
    "read_idle_support",
    "show_notification",
    "withdraw_notification",
    "watch_activity",
    "publish_status",
    "answer_action",
    "set_global_shortcuts",
    "read_shortcut_support",
    "sync_settings",
    "sync_choose_folder",
    "sync_stop",
    "sync_set_device_name",
    "sync_read",
    "sync_write",
    "sync_remove",
});
// clang-format on

// A listed command name; anything else fails to compile.
class CommandName {
public:
    // Implicit, so that names are written as plain literals.
    consteval CommandName(const char* name) : name_{name} {
        if (std::ranges::find(kCommandNames, name_) == kCommandNames.end()) {
            unlisted_command_name();
        }
    }
    [[nodiscard]] constexpr std::string_view view() const { return name_; }

private:
    // Not constexpr: calling it while compiling is the error an unlisted name gives.
    static void unlisted_command_name() {}

    std::string_view name_;
};

} // namespace vorla
