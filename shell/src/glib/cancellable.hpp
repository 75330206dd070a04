#pragma once

#include <gio/gio.h>

#include <memory>
#include <utility>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Where an async call's completion goes, as GIO's calls take it.
struct AsyncReady {
    GAsyncReadyCallback callback;
    gpointer data;
};

inline bool was_cancelled(const GError* error) {
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE;
}

// The cancellable of the async calls an object makes: they are cancelled
// when the object goes, and a completion made with `then` does not run once
// they are, so no callback reaches an object that is gone.
class Cancellable {
public:
    Cancellable() = default;
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;
    Cancellable(Cancellable&&) = delete;
    Cancellable& operator=(Cancellable&&) = delete;
    ~Cancellable() { g_cancellable_cancel(cancellable_.get()); }

    // What the calls are given.
    [[nodiscard]] GCancellable* get() const { return cancellable_.get(); }

    // Cancels the calls under way; calls made after start afresh.
    void cancel() {
        g_cancellable_cancel(cancellable_.get());
        cancellable_.reset(g_cancellable_new());
    }

    // A completion that runs `done(source, result)` unless the calls it was
    // made for were cancelled first. Make it after `get()` for the same call.
    template <typename Done>
    [[nodiscard]] AsyncReady then(Done done) const {
        auto pending = std::make_unique<Pending<Done>>(share(cancellable_.get()), std::move(done));
        return {&Pending<Done>::complete, pending.release()};
    }

private:
    template <typename Done>
    struct Pending {
        Pending(GObjectPtr<GCancellable> of, Done then)
            : cancellable{std::move(of)}, done{std::move(then)} {}

        static void complete(GObject* source, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Pending> pending{static_cast<Pending*>(data)};
            if (g_cancellable_is_cancelled(pending->cancellable.get()) != FALSE) return;
            pending->done(source, result);
        }

        GObjectPtr<GCancellable> cancellable;
        Done done;
    };

    GObjectPtr<GCancellable> cancellable_{g_cancellable_new()};
};

} // namespace vorla
