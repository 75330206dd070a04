#pragma once

#include <glib-object.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace vorla {

template <typename Signature>
struct SignalTrampoline;

template <typename Return, typename... Args>
struct SignalTrampoline<Return(Args...)> {
    // The instance is the first argument; the signal's own parameters follow.
    static constexpr guint kParameters = sizeof...(Args) - 1;

    template <typename Handler>
    static constexpr bool kAccepts = std::is_invocable_r_v<Return, Handler&, Args...>;

    template <typename Handler>
    static Return call(Args... args, gpointer data) {
        return (*static_cast<Handler*>(data))(args...);
    }

    template <typename Handler>
    static void destroy(gpointer data, GClosure* /*closure*/) {
        const std::unique_ptr<Handler> owned{static_cast<Handler*>(data)};
    }
};

// Connects `handler` to `signal` on `instance`. `Signature` is the signal's C
// handler signature without the trailing user data, for example
// gboolean(GtkWidget*, GdkEvent*) for "delete-event"; the handler must be
// callable with it, and a signal with another number of parameters is refused
// with a critical, so a wrong signature never reaches GLib's marshaller. The
// connection owns the handler and what it captured, and frees them when it is
// disconnected or `instance` is finalized. Answers the handler id, or 0 when
// nothing was connected.
template <typename Signature, typename Instance, typename Handler>
gulong connect(Instance* instance, const char* signal, Handler handler,
               GConnectFlags flags = G_CONNECT_DEFAULT) {
    using Trampoline = SignalTrampoline<Signature>;
    static_assert(Trampoline::template kAccepts<Handler>,
                  "the handler cannot take the signal's arguments");
    guint id = 0;
    GQuark detail = 0;
    GSignalQuery query{};
    if (g_signal_parse_name(signal, G_OBJECT_TYPE(instance), &id, &detail, TRUE)) {
        g_signal_query(id, &query);
    }
    if (query.signal_id == 0 || query.n_params != Trampoline::kParameters) {
        g_critical("%s: no signal of this signature on %s", signal, G_OBJECT_TYPE_NAME(instance));
        return 0;
    }
    auto owned = std::make_unique<Handler>(std::move(handler));
    return g_signal_connect_data(instance, signal, G_CALLBACK(&Trampoline::template call<Handler>),
                                 owned.release(), &Trampoline::template destroy<Handler>, flags);
}

// One handler id, disconnected when this goes: for a handler that reaches an
// object which may end before the instance does. The instance is held weakly,
// so one finalized first leaves nothing to disconnect.
class Connection {
public:
    Connection() = default;
    Connection(gpointer instance, gulong id) : id_{id} {
        if (id != 0) g_weak_ref_set(&instance_, instance);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept { take(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            take(other);
        }
        return *this;
    }
    ~Connection() {
        disconnect();
        g_weak_ref_clear(&instance_);
    }

    void disconnect() {
        if (id_ == 0) return;
        if (gpointer instance = g_weak_ref_get(&instance_)) {
            if (g_signal_handler_is_connected(instance, id_)) {
                g_signal_handler_disconnect(instance, id_);
            }
            g_object_unref(instance);
        }
        g_weak_ref_set(&instance_, nullptr);
        id_ = 0;
    }
    explicit operator bool() const { return id_ != 0; }

private:
    void take(Connection& other) {
        gpointer instance = g_weak_ref_get(&other.instance_);
        g_weak_ref_set(&instance_, instance);
        if (instance != nullptr) g_object_unref(instance);
        g_weak_ref_set(&other.instance_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }

    GWeakRef instance_{};
    gulong id_ = 0;
};

// `connect`, with the handler id kept in a Connection.
template <typename Signature, typename Instance, typename Handler>
[[nodiscard]] Connection scoped_connect(Instance* instance, const char* signal, Handler handler) {
    return Connection{instance, connect<Signature>(instance, signal, std::move(handler))};
}

} // namespace vorla
