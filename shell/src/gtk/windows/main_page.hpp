#pragma once

#include <string>

#include "gtk/windows/gtk_windows.hpp"

namespace vorla {

// Runs a script of the shell's (an event it dispatches) in the main window's
// page, which runs whether the window shows or not; nothing without the window.
void tell_main_page(GtkWindows& windows, const std::string& script);

} // namespace vorla
