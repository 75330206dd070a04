#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string_view>

#include "core/app/shell_services.hpp"
#include "gio/app/app_options.hpp"
#include "gio/portal/portal_color_scheme.hpp"
#include "glib/gobject_ptr.hpp"
#include "gtk/export/headless_export.hpp"
#include "gtk/windows/gtk_windows.hpp"
#include "platform/event_loop.hpp"
#include "platform/files.hpp"

namespace vorla {

// Hooks a window's content manager up to the page bridge; `label` is the
// window whose page will talk through it.
using BridgeAttach = std::function<void(std::string_view label, WebKitUserContentManager*)>;

// Called once the application is registered on the session bus, before any
// window exists: the D-Bus services that other programs may call right away.
using StartupStep = std::function<void(GDBusConnection* bus)>;

// The GTK application: one instance per user session, the two windows, the
// shared web context, and the event loop. Constructing it starts nothing.
class ShellApp final : public EventLoop {
public:
    // `files` is what an export with no Vorla running writes through.
    explicit ShellApp(Files& files) : files_{files} {}
    ShellApp(const ShellApp&) = delete;
    ShellApp& operator=(const ShellApp&) = delete;
    ~ShellApp() override;

    // Runs the loop with the process's command line (see add_app_options)
    // until the app quits: `attach_bridge` is called for each window's
    // content manager as it is built, `setup` once both windows exist.
    // Answers the process's exit status.
    int run(int argc, char** argv, SetupStep setup, BridgeAttach attach_bridge);
    bool request_exit(int code) override;
    // The tray menu's quit, which a later `vorla --quit` also runs.
    void set_quit(std::function<void()> quit) { quit_ = std::move(quit); }
    void set_startup(StartupStep startup) { startup_ = std::move(startup); }

    // Destroys the windows and the web context.
    void shutdown();

    GtkWindows& windows() { return windows_; }
    // Whether this process only makes an export (`vorla --export` with no Vorla
    // running): no windows, no tray, no backups.
    [[nodiscard]] bool exporting() const { return request_.export_request.has_value(); }
    // Asked on every close of the main window; none counts as a tray.
    void set_tray_shown(std::function<bool()> tray_shown) { tray_shown_ = std::move(tray_shown); }

private:
    void on_startup(GApplication* app);
    void on_activate();
    void create_windows(bool show_main);
    void run_setup();
    void start_export();

    SetupStep setup_;
    BridgeAttach attach_bridge_;
    std::function<bool()> tray_shown_;
    std::function<void()> quit_;
    StartupStep startup_;
    GObjectPtr<GtkApplication> app_;
    GObjectPtr<WebKitWebContext> context_;
    GtkWindows windows_;
    PortalColorScheme color_scheme_;
    Files& files_;
    std::unique_ptr<HeadlessExport> headless_export_;
    ShellServices services_{windows_, *this};
    StartRequest request_;
    bool started_ = false;
    bool running_ = false;
    int exit_code_ = 0;
};

} // namespace vorla
