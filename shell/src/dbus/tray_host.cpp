/*
 * Asks the bus daemon whether any connection currently owns the StatusNotifierWatcher name.
 */
#include "dbus/tray_host.hpp"

namespace vorla {

bool tray_host_present(GDBusConnection* bus) {
    if (bus == nullptr) return false;
    // Blocks for up to two seconds. An error, a timeout or a wrong reply type leaves `reply` null,
    // which counts as no tray.
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.kde.StatusNotifierWatcher"),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) g_variant_get(reply, "(b)", &owned);
    return owned != FALSE;
}

} // namespace vorla
