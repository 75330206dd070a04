#pragma once

#include <gio/gio.h>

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
    GDBusConnection* bus_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    guint subscription_ = 0;
};

} // namespace vorla
