#include "gtk/windows/shell_app.hpp"

#include <glib-unix.h>

#include <csignal>
#include <string>

#include "core/app/config.hpp"
#include "core/app/start_options.hpp"
#include "gio/app/app_options.hpp"
#include "gio/tray/tray_host.hpp"
#include "glib/log.hpp"
#include "glib/signal.hpp"
#include "gtk/tray/app_icons.hpp"
#include "gtk/tray/xembed_tray.hpp"
#include "gtk/windows/activation_token.hpp"
#include "gtk/windows/open_display.hpp"
#include "gtk/windows/web_context.hpp"
#include "gtk/windows/window_factory.hpp"
#include "wayland/layer_shell_probe.hpp"

namespace vorla {
namespace {

gboolean on_quit_signal(gpointer self) {
    // A session logout sends SIGTERM: leave through the normal quit path so the
    // web engine writes its storage out.
    // An export cut short has written nothing, which must not look like success.
    auto* app = static_cast<ShellApp*>(self);
    app->request_exit(app->exporting() ? 1 : 0);
    return G_SOURCE_CONTINUE;
}

void report_error(const std::string& message) { report_problem(message); }

bool gtk_prefers_dark() {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark != FALSE;
}

// The web views turn GTK's dark preference into the pages' prefers-color-scheme.
void follow_desktop_scheme(PortalColorScheme& portal, GDBusConnection* bus) {
    portal.follow(bus, [gtk_default_dark = gtk_prefers_dark()](ColorScheme scheme) {
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                     prefers_dark(scheme, gtk_default_dark), nullptr);
    });
}

} // namespace

ShellApp::~ShellApp() { shutdown(); }

int ShellApp::run(int argc, char** argv, SetupStep setup, BridgeAttach attach_bridge) {
    setup_ = std::move(setup);
    attach_bridge_ = std::move(attach_bridge);
    // A Wayland window cannot place itself, and the popup must sit beside the
    // tray icon: natively only where layer surfaces can be anchored to the
    // panel, otherwise through XWayland, whose windows the desktop may place.
    gdk_set_allowed_backends(compositor_offers_layer_shell() ? "wayland,x11" : "x11,*");
    const std::string id{kIdentity.application_id};
    app_.reset(new_application_passing_tokens(id.c_str()));
    if (!app_) {
        report_error("running the application failed");
        return 1;
    }
    g_set_application_name(std::string{kIdentity.product_name}.c_str());
    request_.open_display = open_display;
    add_app_options(G_APPLICATION(app_.get()), request_);
    connect<void(GApplication*)>(app_.get(), "startup",
                                 [this](GApplication* app) { on_startup(app); });
    connect<void(GApplication*)>(app_.get(), "activate", [this](GApplication*) { on_activate(); });
    const guint term = g_unix_signal_add(SIGTERM, on_quit_signal, this);
    const guint interrupt = g_unix_signal_add(SIGINT, on_quit_signal, this);

    // The configuration is compiled in; the command line only holds the options.
    const int status = g_application_run(G_APPLICATION(app_.get()), argc, argv);
    // Registration can fail inside the run, before any window exists.
    if (status != 0 && !started_ && request_.parsed && !request_.answered) {
        report_error("running the application failed");
    }
    running_ = false;
    g_source_remove(term);
    g_source_remove(interrupt);
    shutdown();
    if (!request_.parsed) return refused_command_line();
    return status != 0 ? status : exit_code_;
}

bool ShellApp::request_exit(int code) {
    if (!running_) return false;
    exit_code_ = code;
    g_application_quit(G_APPLICATION(app_.get()));
    return true;
}

void ShellApp::on_startup(GApplication* app) {
    accept_launch_token();
    install_window_icons();
    context_ = create_shared_web_context();
    if (!quit_) quit_ = [this] { request_exit(0); };
    add_quit_action(app, quit_);
    follow_desktop_scheme(color_scheme_, g_application_get_dbus_connection(app));
    if (startup_) startup_(g_application_get_dbus_connection(app));
}

void ShellApp::on_activate() {
    if (started_) {
        // Another start of Vorla: bring this instance's main window forward instead.
        windows_.show(kMainLabel);
        windows_.focus(kMainLabel);
        return;
    }
    started_ = true;
    running_ = true;
    if (exporting()) {
        start_export();
        return;
    }
    GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_.get()));
    create_windows(main_window_shown_at_start(request_.background,
                                              tray_host_present(bus) || xembed_tray_present()));
    run_setup();
}

void ShellApp::create_windows(bool show_main) {
    WebKitWebView* first = nullptr;
    for (WindowConfig config : kWindows) {
        if (config.label == kMainLabel) config.visible_at_start = show_main;
        g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
        if (attach_bridge_) attach_bridge_(config.label, content);
        const AppWindow window =
            create_app_window(app_.get(), config, context_.get(), content, first, windows_,
                              [this] { return !tray_shown_ || tray_shown_(); });
        windows_.add(config.label, window);
        if (first == nullptr) first = window.view;
    }
}

void ShellApp::start_export() {
    // No window of the app's keeps it running meanwhile.
    g_application_hold(G_APPLICATION(app_.get()));
    g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
    if (attach_bridge_) attach_bridge_(kExportLabel, content);
    headless_export_ = std::make_unique<HeadlessExport>();
    headless_export_->start(context_.get(), content, *request_.export_request, files_,
                            [this](int code) {
                                g_application_release(G_APPLICATION(app_.get()));
                                request_exit(code);
                            });
}

void ShellApp::run_setup() {
    if (!setup_) return;
    if (const StepFailure failure = setup_(services_)) {
        report_error(*failure);
        exit_code_ = 1;
        g_application_quit(G_APPLICATION(app_.get()));
    }
}

void ShellApp::shutdown() {
    headless_export_.reset();
    windows_.destroy_all();
    context_.reset();
}

} // namespace vorla
