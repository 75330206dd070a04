#pragma once

#include <string_view>
#include <vector>

#include "commands/dispatcher.hpp"
#include "platform/login_start.hpp"
#include "platform/tray.hpp"

namespace vorla {

inline constexpr std::string_view kOpenItem = "open";
inline constexpr std::string_view kQuitItem = "quit";
inline constexpr std::string_view kLoginItem = "start-at-login";

// "Open Vorla", the "Start at login" check item between separators, "Quit";
// enabled, no accelerators. The check mark shows whether `login` is on.
std::vector<TrayMenuItem> tray_menu(const LoginStart& login);

// The chosen item runs the same operation as the page's command of that name;
// an unknown id does nothing.
void handle_menu_choice(CommandDispatcher& commands, std::string_view item_id);

// "Start at login" chosen: turns it on when it is off, and off when it is on.
void toggle_login_start(LoginStart& login);

} // namespace vorla
