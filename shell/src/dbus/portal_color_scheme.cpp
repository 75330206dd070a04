/*
 * Keeps GTK's "gtk-application-prefer-dark-theme" setting in step with the colour scheme the
 * settings portal reports. `follow` takes a reference on the session bus, records GTK's own
 * preference as the fallback, subscribes to SettingChanged and starts an asynchronous ReadOne. If
 * the portal lacks ReadOne, the reply handler retries with Read. Replies and signals all end in
 * `apply`, which unwraps the value with `portal_number` and writes the result back to GTK. The one
 * cancellable shared by both reads lets the destructor stop whichever read is still pending.
 */
#include "dbus/portal_color_scheme.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "app/color_scheme.hpp"

namespace vorla {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
constexpr int kReadTimeoutMs = 2000;

// The portal's value arrives as a variant, wrapped once more by the old Read method.
std::optional<std::uint32_t> portal_number(GVariant* value) {
    // The loop unrefs each layer it peels, so it starts from its own reference and leaves the
    // caller's value untouched.
    g_autoptr(GVariant) current = value != nullptr ? g_variant_ref(value) : nullptr;
    // At most three layers are peeled. For example, Read's "(v)" reply, once unpacked by
    // `apply_reply`, holds a variant that holds the uint32, so two passes are needed. Anything
    // deeper yields nullopt.
    for (int depth = 0;
         current != nullptr && depth < 3 && g_variant_is_of_type(current, G_VARIANT_TYPE_VARIANT);
         ++depth) {
        // The inner value comes back with its own reference, so the outer one is dropped before
        // `current` moves on, and the g_autoptr frees only the last layer.
        GVariant* inner = g_variant_get_variant(current);
        g_variant_unref(current);
        current = inner;
    }
    // A missing value or any type other than uint32 gives nullopt rather than a guess; the caller
    // passes it on to `color_scheme_from_portal` as it is.
    if (current == nullptr || !g_variant_is_of_type(current, G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    return g_variant_get_uint32(current);
}

} // namespace

DesktopColorScheme::~DesktopColorScheme() {
    // A read still under way ends cancelled, and its callback then leaves `this` alone.
    if (cancellable_) g_cancellable_cancel(cancellable_.get());
    // `subscription_` is non-zero only after `follow` has set `bus_`, so the unsubscribe never
    // runs without a connection.
    if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void DesktopColorScheme::follow(GDBusConnection* session_bus) {
    // Each object follows one bus once. A second call, or a null bus, changes nothing.
    if (session_bus == nullptr || bus_) return;
    bus_.reset(G_DBUS_CONNECTION(g_object_ref(session_bus)));
    // This must be read before any portal value arrives, because `apply` overwrites this same
    // property and `prefers_dark` falls back to the value taken here.
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    gtk_default_dark_ = dark != FALSE;
    // The match already filters on sender, interface, member, path and first argument (the
    // namespace). The key is still compared in the handler.
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), kPortalName, kSettingsInterface, "SettingChanged", kPortalPath, kNamespace,
        G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, this, nullptr);
    // Created before `read`, which hands this cancellable to the call.
    cancellable_.reset(g_cancellable_new());
    read("ReadOne", on_read_one);
}

void DesktopColorScheme::on_setting_changed(GDBusConnection*, const char*, const char*, const char*,
                                            const char*, GVariant* parameters, gpointer self) {
    // "&s" borrows the strings from `parameters` and needs no freeing. "v" yields an owned
    // reference, which the g_autoptr releases.
    const char* name_space = nullptr;
    const char* key = nullptr;
    g_autoptr(GVariant) value = nullptr;
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    if (g_strcmp0(name_space, kNamespace) == 0 && g_strcmp0(key, kKey) == 0) {
        static_cast<DesktopColorScheme*>(self)->apply(value);
    }
}

void DesktopColorScheme::read(const char* method, GAsyncReadyCallback done) {
    // Both methods take the same (namespace, key) pair. No reply type is given, so `apply_reply`
    // relies on each of them answering a single variant.
    g_dbus_connection_call(bus_.get(), kPortalName, kPortalPath, kSettingsInterface, method,
                           g_variant_new("(ss)", kNamespace, kKey), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           kReadTimeoutMs, cancellable_.get(), done, this);
}

void DesktopColorScheme::on_read_one(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // Only an unknown-method error falls back to Read. A timeout, a cancellation or a missing
    // portal ends here, and GTK's setting stays as it is.
    if (reply != nullptr) {
        static_cast<DesktopColorScheme*>(self)->apply_reply(reply);
    } else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) {
        // The retry reuses `cancellable_`, so the destructor cancels it just as it would the first
        // read.
        static_cast<DesktopColorScheme*>(self)->read("Read", on_read_legacy);
    }
}

void DesktopColorScheme::on_read_legacy(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // No portal, or cancelled: GTK's own setting stands.
    if (reply != nullptr) static_cast<DesktopColorScheme*>(self)->apply_reply(reply);
}

void DesktopColorScheme::apply_reply(GVariant* reply) const {
    g_autoptr(GVariant) value = nullptr;
    // Unpacks the reply tuple. For Read the result is still wrapped once more, and `portal_number`
    // peels that layer.
    g_variant_get(reply, "(v)", &value);
    apply(value);
}

void DesktopColorScheme::apply(GVariant* value) const {
    const bool dark =
        prefers_dark(color_scheme_from_portal(portal_number(value)), gtk_default_dark_);
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
}

} // namespace vorla
