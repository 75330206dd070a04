/*
 * Turns screen-lock signals into Locked and Unlocked reports from two sources: ActiveChanged from
 * each screen saver name on the session bus, and LockedHint changes of this process's logind
 * session on the system bus. The session bus is reached synchronously at each start. The system
 * bus and the session path are looked up asynchronously on the first start, and the path is kept,
 * so a later start subscribes at once. Every subscription goes into subscriptions_ together with
 * its bus, and stop undoes them all.
 */
#include "gio/away/screen_lock.hpp"

#include <unistd.h>

#include <array>

namespace vorla {
namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";

// The screen savers' names, each at its own object path.
struct ScreenSaver {
    const char* name;
    const char* path;
};
constexpr std::array<ScreenSaver, 2> kScreenSavers{{
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
}};

} // namespace

ScreenLock::~ScreenLock() { stop(); }

void ScreenLock::start(std::function<void(SessionEvent)> report) {
    report_ = std::move(report);
    watch_session_bus();
    // An empty path means the lookup has not finished or found no session; a lookup already under
    // way subscribes itself when the path arrives.
    if (!session_path_.empty()) {
        watch_login_session();
    } else if (!looking_up_) {
        looking_up_ = std::make_unique<Cancellable>();
        g_bus_get(G_BUS_TYPE_SYSTEM, looking_up_->get(), on_system_bus, this);
    }
}

void ScreenLock::stop() {
    report_ = nullptr;
    // Each subscription carries the bus it was made on, so it is undone on that same connection.
    for (const Subscription& subscription : subscriptions_) {
        g_dbus_connection_signal_unsubscribe(subscription.bus.get(), subscription.id);
    }
    subscriptions_.clear();
}

void ScreenLock::watch_session_bus() {
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return;
    for (const auto& saver : kScreenSavers) {
        const guint id = g_dbus_connection_signal_subscribe(
            bus, saver.name, saver.name, "ActiveChanged", saver.path, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, on_active_changed, this, nullptr);
        // Both saver names are watched, two subscriptions in all, so a desktop offering both may
        // report one lock twice.
        subscriptions_.push_back({share(bus), id});
    }
}

void ScreenLock::watch_login_session() {
    const guint id = g_dbus_connection_signal_subscribe(
        system_bus_.get(), kLogind, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        session_path_.c_str(), kSessionInterface, G_DBUS_SIGNAL_FLAGS_NONE, on_properties_changed,
        this, nullptr);
    subscriptions_.push_back({share(system_bus_.get()), id});
}

void ScreenLock::on_system_bus(GObject*, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (bus == nullptr) return; // no system bus, or the object is gone
    auto* lock = static_cast<ScreenLock*>(self);
    lock->system_bus_.reset(bus);
    // Asks logind which session this process's PID belongs to, with a two-second timeout and the
    // same cancellable as the bus lookup.
    g_dbus_connection_call(bus, kLogind, "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", "GetSessionByPID",
                           g_variant_new("(u)", static_cast<guint32>(getpid())),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 2000,
                           lock->looking_up_->get(), on_session_path, self);
}

void ScreenLock::on_session_path(GObject* source, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // No login session (a service, a test), no logind, or the object is gone.
    if (reply == nullptr) return;
    auto* lock = static_cast<ScreenLock*>(self);
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    // The path is kept for later starts; if stop came first, report_ is null and no subscription
    // is made now.
    lock->session_path_ = path;
    if (lock->report_) lock->watch_login_session();
}

void ScreenLock::on_active_changed(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* parameters, gpointer self) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    gboolean active = FALSE;
    g_variant_get(parameters, "(b)", &active);
    static_cast<ScreenLock*>(self)->tell(active != FALSE);
}

void ScreenLock::on_properties_changed(GDBusConnection*, const char*, const char*, const char*,
                                       const char*, GVariant* parameters, gpointer self) {
    // PropertiesChanged carries the interface name, the changed values and the invalidated names.
    // Only the changed values are read, so a LockedHint that is merely invalidated is not
    // reported.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) return;
    g_autoptr(GVariant) changed = g_variant_get_child_value(parameters, 1);
    gboolean locked = FALSE;
    if (g_variant_lookup(changed, "LockedHint", "b", &locked)) {
        static_cast<ScreenLock*>(self)->tell(locked != FALSE);
    }
}

// Both sources end here. After stop, report_ is null and any signal still in flight is dropped.
void ScreenLock::tell(bool locked) {
    if (report_) report_(locked ? SessionEvent::Locked : SessionEvent::Unlocked);
}

} // namespace vorla
