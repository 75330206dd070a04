#include "gio/away/dbus_idle.hpp"

#include <memory>

namespace vorla {

// One call in flight; it owns the answer so that a cancelled call can drop it.
struct DBusIdle::Call {
    Answer answer;
};

DBusIdle::~DBusIdle() { cancel(); }

void DBusIdle::query(Answer answer) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        answer(std::nullopt);
        return;
    }
    auto call = std::make_unique<Call>(Call{std::move(answer)});
    // No auto-start: a desktop without the service must not have one started for us.
    g_dbus_connection_call(bus, service_.name, service_.path, service_.interface, service_.method,
                           nullptr, G_VARIANT_TYPE(service_.reply_type),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, cancellable_.get(), on_reply,
                           call.release());
}

void DBusIdle::cancel() { cancellable_.cancel(); }

void DBusIdle::on_reply(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Call> call{static_cast<Call*>(data)};
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (was_cancelled(error)) return;
    if (reply == nullptr) {
        call->answer(std::nullopt);
        return;
    }
    guint64 idle = 0;
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(t)"))) {
        g_variant_get(reply, "(t)", &idle);
    } else {
        guint32 small = 0;
        g_variant_get(reply, "(u)", &small);
        idle = small;
    }
    call->answer(std::chrono::milliseconds{static_cast<std::int64_t>(idle)});
}

} // namespace vorla
