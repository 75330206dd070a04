#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "app/shell_services.hpp"
#include "gtk/app_options.hpp"
#include "gtk/color_scheme.hpp"
#include "gtk/gobject_ptr.hpp"
#include "gtk/gtk_windows.hpp"
#include "platform/event_loop.hpp"

namespace vorla {

// Hooks a window's content manager up to the page bridge; `label` is the
// window whose page will talk through it.
using BridgeAttach = std::function<void(std::string_view label, WebKitUserContentManager*)>;

// The GTK application: one instance per user session, the two windows, the
// shared web context, and the event loop.
class ShellApp final : public EventLoop {
public:
    ShellApp(SetupStep setup, BridgeAttach attach_bridge);
    ShellApp(const ShellApp&) = delete;
    ShellApp& operator=(const ShellApp&) = delete;
    ~ShellApp() override;

    // Runs with the process's command line (see add_app_options).
    int run(int argc, char** argv);
    bool request_exit(int code) override;
    // The tray menu's quit, which a later `vorla --quit` also runs.
    void set_quit(std::function<void()> quit) { quit_ = std::move(quit); }

    // Destroys the windows and the web context.
    void shutdown();

    GtkWindows& windows() { return windows_; }
    ShellServices& services() { return services_; }

private:
    static void on_startup(GApplication* app, gpointer self);
    static void on_activate(GApplication* app, gpointer self);
    void create_windows(bool show_main);
    void run_setup();

    SetupStep setup_;
    BridgeAttach attach_bridge_;
    std::function<void()> quit_;
    GObjectPtr<GtkApplication> app_;
    GObjectPtr<WebKitWebContext> context_;
    GtkWindows windows_;
    DesktopColorScheme color_scheme_;
    ShellServices services_{windows_, *this};
    StartRequest request_;
    bool started_ = false;
    bool running_ = false;
    int exit_code_ = 0;
};

} // namespace vorla
