#pragma once

#include <string_view>
#include <vector>

#include "app/shell_operations.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

inline constexpr std::string_view kTodayItem = "today";
inline constexpr std::string_view kOpenItem = "open";
inline constexpr std::string_view kQuitItem = "quit";

// "Today's Tasks", "Open Vorla" then "Quit": plain, enabled, no accelerators.
// The first is for hosts whose click opens the menu instead of the popup.
std::vector<TrayMenuItem> tray_menu();

// "Today's Tasks" shows the popup at the pointer as a click there would; the
// others run the same operation as the page's command of that name. An
// unknown id does nothing.
void handle_menu_choice(ShellOperations& operations, Windows& windows, std::string_view item_id);

} // namespace vorla
