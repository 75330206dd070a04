/*
 * Follows the desktop colour scheme through the settings portal. follow stores the listener,
 * subscribes to SettingChanged for the appearance namespace, and starts an asynchronous ReadOne.
 * When the portal does not know ReadOne, it falls back to the older Read. Every value, whether
 * from a reply or a signal, is unwrapped by portal_number and passed to the listener through
 * color_scheme_from_portal. The cancellable created in follow lets the destructor stop a read that
 * is still under way.
 */
#include "gio/portal/portal_color_scheme.hpp"

#include <cstdint>
#include <optional>
#include <utility>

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
    // Takes its own reference so the loop can unref each layer as it peels it, at most three
    // variant layers deep.
    g_autoptr(GVariant) current = value != nullptr ? g_variant_ref(value) : nullptr;
    for (int depth = 0;
         current != nullptr && depth < 3 && g_variant_is_of_type(current, G_VARIANT_TYPE_VARIANT);
         ++depth) {
        GVariant* inner = g_variant_get_variant(current);
        g_variant_unref(current);
        current = inner;
    }
    // A null value, or anything that is not a uint32 after unwrapping, gives nullopt, which apply
    // still passes on.
    if (current == nullptr || !g_variant_is_of_type(current, G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    return g_variant_get_uint32(current);
}

} // namespace

PortalColorScheme::~PortalColorScheme() {
    // A read still under way ends cancelled, and its callback then leaves `this` alone.
    if (cancellable_) g_cancellable_cancel(cancellable_.get());
    // The subscription holds `this`, so it must be dropped with the object.
    if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void PortalColorScheme::follow(GDBusConnection* session_bus, Listener on_scheme) {
    // Only the first follow with a bus takes effect; later calls keep the first listener and
    // subscription.
    if (session_bus == nullptr || bus_) return;
    bus_.reset(G_DBUS_CONNECTION(g_object_ref(session_bus)));
    on_scheme_ = std::move(on_scheme);
    // The arg0 filter delivers only signals whose namespace is kNamespace; the key is checked in
    // the handler.
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), kPortalName, kSettingsInterface, "SettingChanged", kPortalPath, kNamespace,
        G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, this, nullptr);
    cancellable_.reset(g_cancellable_new());
    read("ReadOne", on_read_one);
}

void PortalColorScheme::on_setting_changed(GDBusConnection*, const char*, const char*, const char*,
                                           const char*, GVariant* parameters, gpointer self) {
    const char* name_space = nullptr;
    const char* key = nullptr;
    g_autoptr(GVariant) value = nullptr;
    // The value is an owned reference, freed when the handler returns.
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    if (g_strcmp0(name_space, kNamespace) == 0 && g_strcmp0(key, kKey) == 0) {
        static_cast<PortalColorScheme*>(self)->apply(value);
    }
}

void PortalColorScheme::read(const char* method, GAsyncReadyCallback done) {
    g_dbus_connection_call(bus_.get(), kPortalName, kPortalPath, kSettingsInterface, method,
                           g_variant_new("(ss)", kNamespace, kKey), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           kReadTimeoutMs, cancellable_.get(), done, this);
}

// UNKNOWN_METHOD means an older portal, which is asked again with Read. Any other error, including
// cancellation, ends quietly without touching `self`.
void PortalColorScheme::on_read_one(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply != nullptr) {
        static_cast<PortalColorScheme*>(self)->apply_reply(reply);
    } else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) {
        static_cast<PortalColorScheme*>(self)->read("Read", on_read_legacy);
    }
}

void PortalColorScheme::on_read_legacy(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // No portal, or cancelled: GTK's own setting stands.
    if (reply != nullptr) static_cast<PortalColorScheme*>(self)->apply_reply(reply);
}

void PortalColorScheme::apply_reply(GVariant* reply) const {
    g_autoptr(GVariant) value = nullptr;
    // Both methods reply (v). For Read, the inner value is itself another variant, which
    // portal_number peels off.
    g_variant_get(reply, "(v)", &value);
    apply(value);
}

void PortalColorScheme::apply(GVariant* value) const {
    // Does nothing until follow has stored a listener.
    if (on_scheme_) on_scheme_(color_scheme_from_portal(portal_number(value)));
}

} // namespace vorla
