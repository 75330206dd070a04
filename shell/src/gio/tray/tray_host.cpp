/*
 * Answers whether a StatusNotifierWatcher is on the session bus and follows whether it has a host.
 * tray_host_present asks the bus once and blocks while it waits. StatusNotifierHostWatch
 * subscribes to the watcher's signals and reports each registration straight to `changed_`. After
 * an unregistration, or a call to `ask`, it reads IsStatusNotifierHostRegistered asynchronously
 * and reports that answer instead.
 */
#include "gio/tray/tray_host.hpp"

#include <string_view>
#include <utility>

namespace vorla {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

} // namespace

bool tray_host_present(GDBusConnection* bus) {
    if (bus == nullptr) return false;
    // Blocks for up to 2000 ms; an error or timeout leaves `reply` null, so the answer is false.
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) g_variant_get(reply, "(b)", &owned);
    return owned != FALSE;
}

StatusNotifierHostWatch::StatusNotifierHostWatch(GDBusConnection* bus,
                                                 std::function<void(bool)> changed)
    : bus_{G_DBUS_CONNECTION(g_object_ref(bus))}, changed_{std::move(changed)} {
    // `this` is passed with no destroy notify, so the destructor must unsubscribe before the watch
    // is freed.
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), kWatcherName, kWatcherName, nullptr, kWatcherPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, on_signal, this, nullptr);
}

StatusNotifierHostWatch::~StatusNotifierHostWatch() {
    // Cancelling the pending Get makes on_answer return before it reaches the freed watch.
    if (asking_) g_cancellable_cancel(asking_.get());
    g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
}

void StatusNotifierHostWatch::ask() {
    // Only the newest Get may report: an older one completes as cancelled and is dropped.
    // NO_AUTO_START keeps the Get from starting a watcher.
    if (asking_) g_cancellable_cancel(asking_.get());
    asking_.reset(g_cancellable_new());
    g_dbus_connection_call(bus_.get(), kWatcherName, kWatcherPath,
                           "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kWatcherName, "IsStatusNotifierHostRegistered"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000,
                           asking_.get(), on_answer, this);
}

void StatusNotifierHostWatch::on_signal(GDBusConnection*, const char*, const char*, const char*,
                                        const char* signal, GVariant*, gpointer self) {
    auto* watch = static_cast<StatusNotifierHostWatch*>(self);
    const std::string_view name{signal};
    if (name == "StatusNotifierHostRegistered") {
        watch->changed_(true);
    } else if (name == "StatusNotifierHostUnregistered") {
        watch->ask(); // another host may still be there
    }
}

void StatusNotifierHostWatch::on_answer(GObject* bus, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
    // Cancelled: the watch may be gone, so `self` is not touched.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    // A failed call or a non-boolean value leaves this TRUE.
    gboolean registered = TRUE;
    if (reply != nullptr) {
        g_autoptr(GVariant) value = nullptr;
        g_variant_get(reply, "(v)", &value);
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) {
            registered = g_variant_get_boolean(value);
        }
    }
    static_cast<StatusNotifierHostWatch*>(self)->changed_(registered != FALSE);
}

} // namespace vorla
