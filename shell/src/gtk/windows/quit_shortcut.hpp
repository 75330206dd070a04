#pragma once

#include <functional>

#include "gtk/windows/gtk_windows.hpp"

namespace vorla {

// Ctrl+Q in the main window runs `quit` wherever the focus is, the page's
// fields included: with no tray to offer Quit, the keyboard still can.
void add_quit_shortcut(GtkWindows& windows, std::function<void()> quit);

} // namespace vorla
