/*
 * Runs the GTK application that hosts Vorla's windows. run creates the GtkApplication, wires
 * startup, activate, SIGTERM and SIGINT, then blocks in g_application_run. Startup prepares icons,
 * the shared web context, the quit action and colour-scheme following. The first activate creates
 * every window and runs the setup step; later activates only bring the main window forward. After
 * the loop, windows and context are torn down and the exit status comes from the command line, the
 * run status or the requested code, in that order.
 */
#include "gtk/shell_app.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/config.hpp"
#include "app/start_options.hpp"
#include "dbus/tray_host.hpp"
#include "gtk/app_icons.hpp"
#include "gtk/app_options.hpp"
#include "gtk/web_context.hpp"
#include "gtk/window_factory.hpp"

#ifdef VORLA_TEST_CONTROL
#include "gtk/test_control.hpp"
#endif

namespace vorla {
namespace {

gboolean on_quit_signal(gpointer self) {
    // A session logout sends SIGTERM: leave through the normal quit path so the
    // web engine writes its storage out.
    static_cast<ShellApp*>(self)->request_exit(0);
    // The source is kept so a later signal also quits; run removes it after the loop.
    return G_SOURCE_CONTINUE;
}

void fatal(const std::string& message) { std::fprintf(stderr, "Vorla: %s\n", message.c_str()); }

} // namespace

ShellApp::ShellApp(SetupStep setup, BridgeAttach attach_bridge)
    : setup_{std::move(setup)}, attach_bridge_{std::move(attach_bridge)} {}

ShellApp::~ShellApp() { shutdown(); }

int ShellApp::run(int argc, char** argv) {
    // Wayland cannot place windows, and the popup must sit under the tray icon.
    gdk_set_allowed_backends("x11,*");
    const std::string id{kIdentity.application_id};
    app_.reset(gtk_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    if (!app_) {
        fatal("running the application failed");
        return 1;
    }
    g_set_application_name(std::string{kIdentity.product_name}.c_str());
    add_app_options(G_APPLICATION(app_.get()), request_);
    g_signal_connect(app_.get(), "startup", G_CALLBACK(on_startup), this);
    g_signal_connect(app_.get(), "activate", G_CALLBACK(on_activate), this);
    const guint term = g_unix_signal_add(SIGTERM, on_quit_signal, this);
    const guint interrupt = g_unix_signal_add(SIGINT, on_quit_signal, this);

    // The configuration is compiled in; the command line only holds the options.
    const int status = g_application_run(G_APPLICATION(app_.get()), argc, argv);
    // Registration can fail inside the run, before any window exists.
    if (status != 0 && !started_ && request_.parsed && !request_.answered) {
        fatal("running the application failed");
    }
    // Cleared before teardown, so request_exit from here on returns false instead of quitting a
    // finished application.
    running_ = false;
    g_source_remove(term);
    g_source_remove(interrupt);
    shutdown();
    // A command line that failed to parse decides the status ahead of the run's.
    if (!request_.parsed) return refused_command_line();
    // A non-zero run status wins; otherwise the code given to request_exit is used, 0 if none was
    // given.
    return status != 0 ? status : exit_code_;
}

bool ShellApp::request_exit(int code) {
    // Before the first activate and after the loop there is nothing to quit.
    if (!running_) return false;
    exit_code_ = code;
    g_application_quit(G_APPLICATION(app_.get()));
    return true;
}

void ShellApp::on_startup(GApplication* app, gpointer self) {
    auto* shell = static_cast<ShellApp*>(self);
    install_window_icons();
    shell->context_ = create_shared_web_context();
    // A quit set through set_quit before startup is kept; otherwise quitting only ends the loop
    // with 0.
    if (!shell->quit_) shell->quit_ = [shell] { shell->request_exit(0); };
    add_quit_action(app, shell->quit_);
    shell->color_scheme_.follow(g_application_get_dbus_connection(app));
#ifdef VORLA_TEST_CONTROL
    register_test_control(g_application_get_dbus_connection(app), shell->windows_);
#endif
}

void ShellApp::on_activate(GApplication* app, gpointer self) {
    auto* shell = static_cast<ShellApp*>(self);
    if (shell->started_) {
        // Another start of Vorla: bring this instance's main window forward instead.
        shell->windows_.show(kMainLabel);
        shell->windows_.focus(kMainLabel);
        return;
    }
    shell->started_ = true;
    shell->running_ = true;
    // Whether the main window shows at start depends on the background option and on whether a
    // tray host is on the bus.
    shell->create_windows(main_window_shown_at_start(
        shell->request_.background, tray_host_present(g_application_get_dbus_connection(app))));
    shell->run_setup();
}

void ShellApp::create_windows(bool show_main) {
    WebKitWebView* first = nullptr;
    // config is a copy, so the main window's visibility can be overridden without touching
    // kWindows.
    for (WindowConfig config : kWindows) {
        if (config.label == kMainLabel) config.visible_at_start = show_main;
        g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
        // The bridge is attached to the content manager before the window and its view are created
        // with it.
        if (attach_bridge_) attach_bridge_(config.label, content);
        const AppWindow window =
            create_app_window(app_.get(), config, context_.get(), content, first, windows_);
        windows_.add(config.label, window);
        // The first window's view is passed to every later create_app_window call.
        if (first == nullptr) first = window.view;
    }
}

void ShellApp::run_setup() {
    if (!setup_) return;
    // A failure is printed, and the loop is quit with status 1.
    if (const StepFailure failure = setup_(services_)) {
        fatal(*failure);
        exit_code_ = 1;
        g_application_quit(G_APPLICATION(app_.get()));
    }
}

void ShellApp::shutdown() {
    // Windows go before the context they use. Both run and the destructor call this; a second call
    // finds the map already empty.
    windows_.destroy_all();
    context_.reset();
}

} // namespace vorla
