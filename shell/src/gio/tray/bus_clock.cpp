#include "gio/tray/bus_clock.hpp"

#include <utility>

#include "glib/thread_handoff.hpp"

namespace vorla {
namespace {

struct Found {
    std::mutex mutex;
    GMainContext* context = nullptr; // guarded by mutex
};

GDBusMessage* note_thread(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                          gpointer data) {
    take_over(data);
    Found& found = **static_cast<std::shared_ptr<Found>*>(data);
    take_over(&found);
    {
        const std::lock_guard lock{found.mutex};
        if (incoming != FALSE && found.context == nullptr) {
            found.context = g_main_context_ref_thread_default();
        }
    }
    hand_over(data);
    return message;
}

// A shared pointer handed to GLib as callback data, and freed by `drop`.
template <typename T>
gpointer hold(const std::shared_ptr<T>& shared) {
    auto* held = std::make_unique<std::shared_ptr<T>>(shared).release();
    // GLib takes both to its bus thread under locks ThreadSanitizer cannot see.
    hand_over(held);
    hand_over(shared.get());
    return held;
}

template <typename T>
void drop(gpointer data) {
    take_over(data);
    std::unique_ptr<std::shared_ptr<T>>{static_cast<std::shared_ptr<T>*>(data)}.reset();
}

} // namespace

GMainContext* bus_thread_context(GDBusConnection* connection) {
    auto found = std::make_shared<Found>();
    // The filter's data goes with its destroy notification: the bus thread
    // may still be inside the filter after it is removed.
    const guint filter =
        g_dbus_connection_add_filter(connection, note_thread, hold(found), drop<Found>);
    // Every reply passes the filters on the bus thread before it is handed on.
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer",
        "Ping", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    g_dbus_connection_remove_filter(connection, filter);
    const std::lock_guard lock{found->mutex};
    return std::exchange(found->context, nullptr);
}

BusClock::BusClock(GMainContext* context)
    : context_{context != nullptr ? g_main_context_ref(context) : nullptr},
      shared_{std::make_shared<Shared>()} {}

BusClock::~BusClock() {
    {
        const std::lock_guard lock{shared_->mutex};
        cancel_timer();
    }
    if (context_ != nullptr) g_main_context_unref(context_);
}

EpochMs BusClock::now() const { return g_get_real_time() / 1000; }

void BusClock::start_timer(std::chrono::milliseconds delay, std::function<void()> fire) {
    cancel_timer();
    shared_->fire = std::move(fire);
    source_ = g_timeout_source_new(static_cast<guint>(delay.count()));
    hand_over(shared_.get());
    g_source_set_callback(source_, on_timeout, hold(shared_), drop<Shared>);
    g_source_attach(source_, context_);
}

void BusClock::cancel_timer() {
    shared_->fire = nullptr;
    if (source_ == nullptr) return;
    g_source_destroy(source_);
    g_source_unref(source_);
    source_ = nullptr;
}

gboolean BusClock::on_timeout(gpointer shared_data) {
    take_over(shared_data);
    Shared& shared = **static_cast<std::shared_ptr<Shared>*>(shared_data);
    take_over(&shared);
    const std::lock_guard lock{shared.mutex};
    // Cancelled or replaced while this waited for the lock.
    if (g_source_is_destroyed(g_main_current_source()) != FALSE || !shared.fire) {
        hand_over(shared_data);
        return G_SOURCE_REMOVE;
    }
    std::function<void()> fire = std::move(shared.fire);
    shared.fire = nullptr;
    fire();
    hand_over(&shared);
    hand_over(shared_data);
    return G_SOURCE_REMOVE;
}

} // namespace vorla
