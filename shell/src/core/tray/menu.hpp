#pragma once

#include <string_view>
#include <vector>

#include "core/app/shell_operations.hpp"
#include "core/tray/click.hpp"
#include "platform/login_start.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

inline constexpr std::string_view kTodayItem = "today";
inline constexpr std::string_view kOpenItem = "open";
inline constexpr std::string_view kQuitItem = "quit";
inline constexpr std::string_view kLoginItem = "start-at-login";

// "Today's Tasks", "Open Vorla", the "Start at login" check item between
// separators, then "Quit": enabled, no accelerators. The first is for hosts
// whose click opens the menu instead of the popup; the check mark shows
// whether `login` is on.
std::vector<TrayMenuItem> tray_menu(const LoginStart& login);

// "Today's Tasks" shows the popup beside the icon as a click would (see
// show_popup_from_menu); the others run the same operation as the page's
// command of that name. An unknown id does nothing.
void handle_menu_choice(ShellOperations& operations, Windows& windows, const IconMemory& memory,
                        std::string_view item_id);

// Today's tasks asked for away from the tray (a global shortcut, a
// notification, a script, the launcher): the popup beside the icon where the
// tray last showed it, or the main window where no tray shows an icon to put
// it beside.
void show_today(ShellOperations& operations, Windows& windows, const IconMemory& memory,
                bool tray_shown);

// "Start at login" chosen: turns it on when it is off, and off when it is on.
void toggle_login_start(LoginStart& login);

} // namespace vorla
