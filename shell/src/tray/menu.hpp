#pragma once

#include <string_view>
#include <vector>

#include "app/shell_operations.hpp"
#include "platform/tray.hpp"

namespace vorla {

inline constexpr std::string_view kOpenItem = "open";
inline constexpr std::string_view kQuitItem = "quit";

// "Open Vorla" then "Quit": plain, enabled, no accelerators.
std::vector<TrayMenuItem> tray_menu();

// The chosen item runs the same operation as the page's command of that name;
// an unknown id does nothing.
void handle_menu_choice(ShellOperations& operations, std::string_view item_id);

} // namespace vorla
