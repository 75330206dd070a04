#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>
#include <vector>

#include "glib/cancellable.hpp"
#include "glib/gobject_ptr.hpp"
#include "platform/presence.hpp"

namespace vorla {

// The screen locking and unlocking: the screen savers' ActiveChanged on the
// session bus (freedesktop and GNOME names), and the LockedHint of this
// login session in logind. Several may speak of one lock; the detector takes
// the first word of each kind. logind's Lock and Unlock signals are left out:
// they ask a locker to act and say nothing of when the user unlocks.
class ScreenLock final : public SessionEvents {
public:
    ScreenLock() = default;
    ScreenLock(const ScreenLock&) = delete;
    ScreenLock& operator=(const ScreenLock&) = delete;
    ~ScreenLock() override;

    void start(std::function<void(SessionEvent)> report) override;
    void stop() override;

private:
    struct Subscription {
        GObjectPtr<GDBusConnection> bus;
        guint id;
    };

    static void on_active_changed(GDBusConnection*, const char*, const char*, const char*,
                                  const char*, GVariant* parameters, gpointer self);
    static void on_properties_changed(GDBusConnection*, const char*, const char*, const char*,
                                      const char*, GVariant* parameters, gpointer self);
    static void on_system_bus(GObject* source, GAsyncResult* result, gpointer self);
    static void on_session_path(GObject* source, GAsyncResult* result, gpointer self);
    void watch_session_bus();
    void watch_login_session();
    void tell(bool locked);

    std::function<void(SessionEvent)> report_;
    std::vector<Subscription> subscriptions_;
    GObjectPtr<GDBusConnection> system_bus_;
    std::string session_path_;
    // Made on the first start that has to look up the login session.
    std::unique_ptr<Cancellable> looking_up_;
};

} // namespace vorla
