#pragma once

#include <gio/gio.h>

#include <cstdint>

#include "glib/cancellable.hpp"
#include "platform/presence.hpp"

namespace vorla {

// A desktop service on the session bus that answers the idle time in
// milliseconds, as one unsigned number.
struct IdleService {
    const char* name;
    const char* path;
    const char* interface;
    const char* method;
    const char* reply_type;
};

// GNOME's compositor, under Wayland.
inline constexpr IdleService kMutterIdle{"org.gnome.Mutter.IdleMonitor",
                                         "/org/gnome/Mutter/IdleMonitor/Core",
                                         "org.gnome.Mutter.IdleMonitor", "GetIdletime", "(t)"};
// KDE and others. The old draft says seconds, but the desktops that offer it
// answer milliseconds; read as milliseconds, a seconds answer could only ever
// look too short, never make up an absence.
inline constexpr IdleService kSessionIdle{
    "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
    "GetSessionIdleTime", "(u)"};

class DBusIdle final : public IdleSource {
public:
    explicit DBusIdle(IdleService service) : service_{service} {}
    DBusIdle(const DBusIdle&) = delete;
    DBusIdle& operator=(const DBusIdle&) = delete;
    ~DBusIdle() override;

    void query(Answer answer) override;
    bool watch_activity(std::function<void()>) override { return false; }
    void cancel() override;

private:
    struct Call;
    static void on_reply(GObject* source, GAsyncResult* result, gpointer data);

    IdleService service_;
    Cancellable cancellable_;
};

} // namespace vorla
