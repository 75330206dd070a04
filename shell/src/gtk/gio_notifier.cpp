/*
 * Shows and withdraws desktop notifications through GApplication and routes clicks back. attach
 * installs the application action "notification", which takes a (kind, action) string pair, and
 * stores the answer callback. show builds a GNotification whose body and buttons all target that
 * action, then sends it with the kind as its id. show and withdraw do nothing until attach has set
 * the application.
 */
#include "gtk/gio_notifier.hpp"

#include <gtk/gtk.h>

#include <string>

#include "app/config.hpp"
#include "glib/signal.hpp"

namespace vorla {
namespace {

constexpr const char* kAction = "notification";
constexpr const char* kDetailedAction = "app.notification";
// The action id reported when the body itself is clicked rather than a button.
constexpr std::string_view kBody = "default";

// Packs the "(ss)" target the action's parameter type requires; kind "timer" with button id "stop"
// gives ("timer", "stop").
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
    // The embedded PNG is written only when the cached file is missing, so later calls reuse it. A
    // failure to read the resource, make the folder (mode 0700) or write the file returns null,
    // and the notification goes without an icon.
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

} // namespace

void GioNotifier::attach(GApplication* app, Answer answer) {
    app_ = app;
    answer_ = std::move(answer);
    // The application's action map takes its own reference below; g_autoptr drops this one.
    g_autoptr(GSimpleAction) action = g_simple_action_new(kAction, G_VARIANT_TYPE("(ss)"));
    // The handler calls back through this, so the notifier must stay alive as long as the action
    // can be activated.
    connect<void(GSimpleAction*, GVariant*)>(action, "activate",
                                             [this](GSimpleAction*, GVariant* parameter) {
                                                 const char* kind = nullptr;
                                                 const char* id = nullptr;
                                                 // "&s" borrows the strings from the variant; they
                                                 // are valid only during this handler.
                                                 g_variant_get(parameter, "(&s&s)", &kind, &id);
                                                 if (answer_) answer_(kind, id);
                                             });
    g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action));
}

void GioNotifier::show(const Notification& notification) {
    if (app_ == nullptr) return;
    g_autoptr(GNotification) shown = g_notification_new(notification.title.c_str());
    if (!notification.body.empty()) g_notification_set_body(shown, notification.body.c_str());
    // app_icon may return null, in which case no icon is set; otherwise g_autoptr releases the
    // reference after setting it.
    if (g_autoptr(GIcon) icon = app_icon()) g_notification_set_icon(shown, icon);
    g_notification_set_default_action_and_target_value(shown, kDetailedAction,
                                                       target(notification.kind, kBody));
    for (const NotificationAction& action : notification.actions) {
        g_notification_add_button_with_target_value(shown, action.label.c_str(), kDetailedAction,
                                                    target(notification.kind, action.id));
    }
    // Using the kind as the id makes a new notification of the same kind replace the previous one.
    g_application_send_notification(app_, notification.kind.c_str(), shown);
}

void GioNotifier::withdraw(std::string_view kind) {
    if (app_ == nullptr) return;
    g_application_withdraw_notification(app_, std::string{kind}.c_str());
}

} // namespace vorla
