#pragma once

#include <gio/gio.h>

#include <functional>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Whether the desktop has a tray that will show Vorla's item: a
// StatusNotifierWatcher owns its name on the session bus.
bool tray_host_present(GDBusConnection* bus);

// Follows whether the watcher has a host that shows items: a panel's tray
// registers one, while a watcher alone (its panel not started yet, or gone)
// shows nothing. A watcher that does not answer counts as having one.
class StatusNotifierHostWatch {
public:
    StatusNotifierHostWatch(GDBusConnection* bus, std::function<void(bool registered)> changed);
    StatusNotifierHostWatch(const StatusNotifierHostWatch&) = delete;
    StatusNotifierHostWatch& operator=(const StatusNotifierHostWatch&) = delete;
    ~StatusNotifierHostWatch();

    // Asks the watcher again: a new one has taken the name.
    void ask();

private:
    static void on_signal(GDBusConnection*, const char*, const char*, const char*,
                          const char* signal, GVariant*, gpointer self);
    static void on_answer(GObject* bus, GAsyncResult* result, gpointer self);

    GObjectPtr<GDBusConnection> bus_;
    std::function<void(bool)> changed_;
    guint subscription_ = 0;
    GObjectPtr<GCancellable> asking_;
};

} // namespace vorla
