/*
 * Reports the computer going to sleep and waking from logind's PrepareForSleep signal on the
 * system bus. The first start looks the bus up asynchronously and subscribes once it arrives; with
 * the bus kept, a later start subscribes at once. stop clears the report and the subscription but
 * keeps the bus, so a start after a stop needs no new lookup.
 */
#include "gio/away/logind_sleep.hpp"

namespace vorla {

LogindSleep::~LogindSleep() { stop(); }

void LogindSleep::start(std::function<void(SessionEvent)> report) {
    report_ = std::move(report);
    if (bus_) {
        subscribe();
    } else if (!looking_up_) {
        looking_up_ = std::make_unique<Cancellable>();
        g_bus_get(G_BUS_TYPE_SYSTEM, looking_up_->get(), on_bus, this);
    }
}

void LogindSleep::stop() {
    report_ = nullptr;
    if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
    subscription_ = 0;
}

void LogindSleep::on_bus(GObject*, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    // Cancelled means the object is gone: touch nothing.
    if (bus == nullptr) return;
    auto* sleep = static_cast<LogindSleep*>(self);
    sleep->bus_.reset(bus);
    // A stop before the bus arrived has cleared report_, and then nothing is subscribed.
    if (sleep->report_) sleep->subscribe();
}

void LogindSleep::subscribe() {
    // Both start and on_bus can reach here; this keeps the signal from being subscribed twice.
    if (subscription_ != 0) return;
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), "org.freedesktop.login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
        "/org/freedesktop/login1", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_prepare_for_sleep, this,
        nullptr);
}

void LogindSleep::on_prepare_for_sleep(GDBusConnection*, const char*, const char*, const char*,
                                       const char*, GVariant* parameters, gpointer self) {
    auto* sleep = static_cast<LogindSleep*>(self);
    if (!sleep->report_ || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    gboolean going = FALSE;
    g_variant_get(parameters, "(b)", &going);
    // The argument is true just before sleeping and false after waking.
    sleep->report_(going != FALSE ? SessionEvent::Sleeping : SessionEvent::Woke);
}

} // namespace vorla
