#pragma once

#include <string_view>

#include "platform/windows.hpp"

namespace vorla {

enum class WindowEvent { CloseRequested, FocusLost, FocusGained };

enum class CloseVerdict { Default, Refuse };

// Applies the shell's rules to one window event: closing the main window only
// hides it (so the app lives on in the tray), or minimises it when no tray
// shows the app, which would otherwise be stranded without a window. The popup
// hides when it loses focus or is closed, so the tray can show it again.
// Everything else keeps the platform's default.
CloseVerdict apply_window_rules(Windows& windows, std::string_view label, WindowEvent event,
                                bool tray_shown = true);

// The tray the app lived in has gone (a panel that quit or crashed): a main
// window hidden in it comes back minimised, so the taskbar still offers it.
void keep_main_reachable(Windows& windows);

} // namespace vorla
