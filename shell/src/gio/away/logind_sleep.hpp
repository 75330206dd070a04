#pragma once

#include <gio/gio.h>

#include <memory>

#include "glib/cancellable.hpp"
#include "glib/gobject_ptr.hpp"
#include "platform/presence.hpp"

namespace vorla {

// The computer going to sleep and waking, from logind's PrepareForSleep on
// the system bus. Without a system bus or logind nothing is heard; the page's
// late clock tick still notices a sleep.
class LogindSleep final : public SessionEvents {
public:
    LogindSleep() = default;
    LogindSleep(const LogindSleep&) = delete;
    LogindSleep& operator=(const LogindSleep&) = delete;
    ~LogindSleep() override;

    void start(std::function<void(SessionEvent)> report) override;
    void stop() override;

private:
    static void on_bus(GObject* source, GAsyncResult* result, gpointer self);
    static void on_prepare_for_sleep(GDBusConnection*, const char*, const char*, const char*,
                                     const char*, GVariant* parameters, gpointer self);
    void subscribe();

    std::function<void(SessionEvent)> report_;
    GObjectPtr<GDBusConnection> bus_;
    // Made on the first start, which looks the system bus up.
    std::unique_ptr<Cancellable> looking_up_;
    guint subscription_ = 0;
};

} // namespace vorla
