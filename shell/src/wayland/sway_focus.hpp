#pragma once

#include <string_view>

namespace vorla {

// sway's default answer to an xdg-activation request for a window already on
// screen is only to mark it urgent. When the user asked for Vorla, sway is
// told directly to focus this process's window of that title. Does nothing
// outside sway.
void sway_focus_own_window(std::string_view title);

} // namespace vorla
