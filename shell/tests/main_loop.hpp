#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <string>

#include "glib/gobject_ptr.hpp"

namespace vorla::testing {

// Runs the default main context until `done` holds or `limit` has passed;
// answers whether it holds. The loop waits in poll as the app's does (a
// tick wakes it for conditions set on other threads), so work handed back
// from another thread is taken up at once.
inline bool spin_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds{5}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const guint tick = g_timeout_add(
        2, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool held = done();
    while (!held && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    g_source_remove(tick);
    return held;
}

// A session bus of the test's own: a dbus-daemon that GTestDBus starts and
// ends. Connections are made by hand, never the process-wide singleton, so
// ending the bus does not wait for that singleton to go.
class PrivateBus {
public:
    PrivateBus() : bus_{g_test_dbus_new(G_TEST_DBUS_NONE)} { g_test_dbus_up(bus_.get()); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() { g_test_dbus_down(bus_.get()); }

    // A new connection; its calls and signals are dispatched on the default main context.
    [[nodiscard]] GObjectPtr<GDBusConnection> connect() const {
        return GObjectPtr<GDBusConnection>{g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus_.get()),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr)};
    }

private:
    GObjectPtr<GTestDBus> bus_;
};

} // namespace vorla::testing
