#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "core/app/config.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "platform/windows.hpp"

namespace vorla {

// Whether a tray shows the app now; the main window's close depends on it.
using TrayShown = std::function<bool()>;

// Builds one configured window with its web view, wires the window rules to
// its events and starts loading its page. `related` (may be null) is a view
// whose web process the new view shares.
AppWindow create_app_window(GtkApplication* app, const WindowConfig& config,
                            WebKitWebContext* context, WebKitUserContentManager* content,
                            WebKitWebView* related, Windows& rules_target,
                            TrayShown tray_shown = {});

} // namespace vorla
