#pragma once

#include <gio/gio.h>

#include <memory>
#include <mutex>

#include "platform/clock.hpp"

namespace vorla {

// The main context of the thread that reads and writes a bus connection's
// messages (GLib's own), found with one round trip; null when the bus does
// not answer.
GMainContext* bus_thread_context(GDBusConnection* connection);

// The wall clock and one timer that fires on another thread's main context
// (the bus thread's, say): a title stepped there wakes no other thread. The
// timer's callback runs with mutex() held; hold it too around every call
// here and around everything the callback touches.
class BusClock final : public Clock {
public:
    // Takes its own reference to `context`; null means the default one.
    explicit BusClock(GMainContext* context);
    BusClock(const BusClock&) = delete;
    BusClock& operator=(const BusClock&) = delete;
    // With mutex() not held: waits for a callback running now.
    ~BusClock() override;

    [[nodiscard]] std::mutex& mutex() const { return shared_->mutex; }

    [[nodiscard]] EpochMs now() const override;
    void start_timer(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel_timer() override;

private:
    struct Shared {
        std::mutex mutex;
        std::function<void()> fire; // guarded by mutex
    };
    static gboolean on_timeout(gpointer shared_data);

    GMainContext* context_;
    std::shared_ptr<Shared> shared_;
    GSource* source_ = nullptr; // guarded by mutex
};

} // namespace vorla
