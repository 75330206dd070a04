/*
 * Sends notifications through GApplication, escaping the body when the server will read it as
 * markup. attach installs the (kind, action) application action and starts watching the bus for
 * the freedesktop notification server and GNOME's org.gtk.Notifications. Each time the server
 * appears, GetCapabilities records whether it reads body markup. show escapes only when that
 * server is the one GLib will use, meaning neither GNOME's service nor a sandbox portal is
 * present. The destructor drops the watches, and the capability call runs under cancellable_.
 */
#include "gtk/notify/gio_notifier.hpp"

#include <gtk/gtk.h>

#include <string>

#include "core/app/config.hpp"
#include "core/notify/notification.hpp"
#include "glib/signal.hpp"

namespace vorla {
namespace {

constexpr const char* kAction = "notification";
constexpr const char* kDetailedAction = "app.notification";
constexpr std::string_view kBody = "default";

// Packs the "(ss)" target that the action's parameter type requires.
GVariant* target(std::string_view kind, std::string_view action) {
    return g_variant_new("(ss)", std::string{kind}.c_str(), std::string{action}.c_str());
}

// The installed icon by its name, which every server can look up; before
// installing (a build run in place), the embedded one as a file in the cache.
GIcon* app_icon() {
    const std::string name{kIdentity.application_id};
    if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), name.c_str()) != FALSE) {
        return g_themed_icon_new(name.c_str());
    }
    g_autofree char* path =
        g_build_filename(g_get_user_cache_dir(), "vorla", (name + ".png").c_str(), nullptr);
    // The cached PNG is written once; any failure leaves the notification without an icon.
    if (!g_file_test(path, G_FILE_TEST_EXISTS)) {
        g_autoptr(GBytes) png = g_resources_lookup_data("/dev/vorla/app/shell/icons/vorla-256.png",
                                                        G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
        g_autofree char* folder = g_path_get_dirname(path);
        gsize size = 0;
        const auto* data =
            png != nullptr ? static_cast<const char*>(g_bytes_get_data(png, &size)) : nullptr;
        if (data == nullptr || g_mkdir_with_parents(folder, 0700) != 0 ||
            g_file_set_contents(path, data, static_cast<gssize>(size), nullptr) == FALSE) {
            return nullptr;
        }
    }
    g_autoptr(GFile) file = g_file_new_for_path(path);
    return g_file_icon_new(file);
}

constexpr const char* kServer = "org.freedesktop.Notifications";

// Where GLib goes through the portal instead of the session's services.
bool sandboxed() {
    // Either the Flatpak marker file or GTK_USE_PORTAL set to exactly "1" counts as sandboxed.
    const char* use_portal = g_getenv("GTK_USE_PORTAL");
    return g_file_test("/.flatpak-info", G_FILE_TEST_EXISTS) != FALSE ||
           (use_portal != nullptr && g_str_equal(use_portal, "1"));
}

} // namespace

GioNotifier::~GioNotifier() {
    // Unwatching stops the bus callbacks, which hold this as their data.
    g_clear_handle_id(&server_watch_, g_bus_unwatch_name);
    g_clear_handle_id(&gnome_watch_, g_bus_unwatch_name);
}

void GioNotifier::follow_servers(GDBusConnection* bus) {
    // With no bus there are no watches, so server_reads_markup_ stays false and bodies go
    // unescaped.
    if (bus == nullptr) return;
    // The appeared callback runs each time the name gains an owner, so a restarted server is asked
    // again; when the name vanishes, markup is reset to false.
    server_watch_ = g_bus_watch_name_on_connection(
        bus, kServer, G_BUS_NAME_WATCHER_FLAGS_NONE,
        +[](GDBusConnection* connection, const char*, const char*, gpointer self) {
            static_cast<GioNotifier*>(self)->read_capabilities(connection);
        },
        +[](GDBusConnection*, const char*, gpointer self) {
            static_cast<GioNotifier*>(self)->server_reads_markup_ = false;
        },
        this, nullptr);
    // GNOME's service takes notifications ahead of the freedesktop server, so its presence turns
    // escaping off.
    gnome_watch_ = g_bus_watch_name_on_connection(
        bus, "org.gtk.Notifications", G_BUS_NAME_WATCHER_FLAGS_NONE,
        +[](GDBusConnection*, const char*, const char*, gpointer self) {
            static_cast<GioNotifier*>(self)->gnome_service_ = true;
        },
        +[](GDBusConnection*, const char*, gpointer self) {
            static_cast<GioNotifier*>(self)->gnome_service_ = false;
        },
        this, nullptr);
}

void GioNotifier::read_capabilities(GDBusConnection* bus) {
    // cancellable_.then wraps the lambda as the callback and data pair handed to the async call
    // below.
    const AsyncReady ready = cancellable_.then([this](GObject* source, GAsyncResult* result) {
        g_autoptr(GVariant) reply =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
        // With no reply (the server left, the call failed, or it was cancelled), the previous
        // value stays.
        if (reply == nullptr) return; // no answer
        // "^a&s" borrows the strings from reply, so g_autofree frees only the array.
        g_autofree const char** capabilities = nullptr;
        g_variant_get(reply, "(^a&s)", &capabilities);
        // Capabilities such as ["body", "body-markup", "actions"] set it to true.
        server_reads_markup_ =
            capabilities != nullptr && g_strv_contains(capabilities, "body-markup") != FALSE;
    });
    g_dbus_connection_call(bus, kServer, "/org/freedesktop/Notifications", kServer,
                           "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancellable_.get(), ready.callback,
                           ready.data);
}

void GioNotifier::attach(GApplication* app, Answer answer) {
    app_ = app;
    answer_ = std::move(answer);
    g_autoptr(GSimpleAction) action = g_simple_action_new(kAction, G_VARIANT_TYPE("(ss)"));
    // The returned connection is kept in a member so its lifetime follows this notifier's rather
    // than the action's.
    activated_ = scoped_connect<void(GSimpleAction*, GVariant*)>(
        action, "activate", [this](GSimpleAction*, GVariant* parameter) {
            const char* kind = nullptr;
            const char* id = nullptr;
            g_variant_get(parameter, "(&s&s)", &kind, &id);
            if (answer_) answer_(kind, id);
        });
    g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action));
    // The bus comes from the running application, so following starts here; follow_servers handles
    // a null connection.
    follow_servers(g_application_get_dbus_connection(app));
}

void GioNotifier::show(const Notification& notification) {
    if (app_ == nullptr) return;
    g_autoptr(GNotification) shown = g_notification_new(notification.title.c_str());
    // Escaping applies only when the freedesktop server will show the text; under GNOME's service
    // or a portal the body is sent as plain text.
    const bool markup = server_reads_markup_ && !gnome_service_ && !sandboxed();
    const std::string body = markup ? escape_markup(notification.body) : notification.body;
    if (!body.empty()) g_notification_set_body(shown, body.c_str());
    if (g_autoptr(GIcon) icon = app_icon()) g_notification_set_icon(shown, icon);
    g_notification_set_default_action_and_target_value(shown, kDetailedAction,
                                                       target(notification.kind, kBody));
    for (const NotificationAction& action : notification.actions) {
        g_notification_add_button_with_target_value(shown, action.label.c_str(), kDetailedAction,
                                                    target(notification.kind, action.id));
    }
    // The kind is the id, so a new notification replaces the last one of the same kind.
    g_application_send_notification(app_, notification.kind.c_str(), shown);
}

void GioNotifier::withdraw(std::string_view kind) {
    if (app_ == nullptr) return;
    g_application_withdraw_notification(app_, std::string{kind}.c_str());
}

} // namespace vorla
