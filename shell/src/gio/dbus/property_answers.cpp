/*
 * Installs a GDBus message filter that answers Properties Get and GetAll from a stored a{sv}
 * before the message reaches the usual dispatch. The filter runs on the bus thread while set runs
 * on another, so the dictionary sits in Shared behind a mutex. Readers take a reference under the
 * lock and work on it afterwards. Shared belongs to the filter and is freed by its destroy
 * notification. Each passing of Shared between threads is marked with take_over and hand_over.
 */
#include "gio/dbus/property_answers.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "glib/thread_handoff.hpp"

namespace vorla {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

bool body_is(GVariant* body, const char* type) {
    return body != nullptr && g_variant_is_of_type(body, G_VARIANT_TYPE(type)) != FALSE;
}

} // namespace

PropertyAnswers::Shared::~Shared() {
    if (all != nullptr) g_variant_unref(all);
}

// Returns a new reference, or null before the first set, so the caller can unref it after the lock
// is released.
GVariant* PropertyAnswers::Shared::snapshot() {
    const std::lock_guard lock{mutex};
    return all != nullptr ? g_variant_ref(all) : nullptr;
}

PropertyAnswers::PropertyAnswers(GDBusConnection* connection, std::string path,
                                 std::string interface)
    : connection_{share(connection)}, shared_{new Shared{std::move(path), std::move(interface)}} {
    hand_over(shared_);
    filter_ =
        g_dbus_connection_add_filter(connection_.get(), on_message, shared_, [](gpointer shared) {
            take_over(shared);
            std::unique_ptr<Shared>{static_cast<Shared*>(shared)}.reset();
        });
}

PropertyAnswers::~PropertyAnswers() {
    // The bus thread may still be inside the filter: the filter's data goes
    // with its destroy notification, not here.
    g_dbus_connection_remove_filter(connection_.get(), filter_);
}

// The old dictionary is released outside the lock, so the bus thread waits only for the pointer
// swap.
void PropertyAnswers::set(GVariant* all) {
    g_variant_ref_sink(all);
    GVariant* old = nullptr;
    {
        const std::lock_guard lock{shared_->mutex};
        old = std::exchange(shared_->all, all);
    }
    if (old != nullptr) g_variant_unref(old);
}

// The body of the reply, or null when the call is not one to answer here.
GVariant* PropertyAnswers::answer(Shared& shared, GDBusMessage* message) {
    if (g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return nullptr;
    const char* path = g_dbus_message_get_path(message);
    const char* interface = g_dbus_message_get_interface(message);
    const char* member = g_dbus_message_get_member(message);
    // Anything that is not a call on the Properties interface at this object's path passes through
    // untouched.
    if (path == nullptr || interface == nullptr || member == nullptr ||
        shared.object_path != path || std::string_view{interface} != kPropertiesInterface) {
        return nullptr;
    }
    GVariant* body = g_dbus_message_get_body(message);
    const std::string_view method{member};
    if (method == "GetAll" && body_is(body, "(s)")) {
        const char* asked = nullptr;
        g_variant_get(body, "(&s)", &asked);
        // A call for another interface at the same path is left to the usual dispatch.
        if (shared.interface_name != asked) return nullptr;
        GVariant* all = shared.snapshot();
        // Before the first set, nothing is answered here and the call goes on.
        if (all == nullptr) return nullptr;
        GVariant* reply = g_variant_new("(@a{sv})", all);
        g_variant_unref(all);
        return reply;
    }
    if (method == "Get" && body_is(body, "(ss)")) {
        const char* asked = nullptr;
        const char* name = nullptr;
        g_variant_get(body, "(&s&s)", &asked, &name);
        if (shared.interface_name != asked) return nullptr;
        GVariant* all = shared.snapshot();
        if (all == nullptr) return nullptr;
        // An unknown property name returns null, and the call falls through to the usual dispatch.
        GVariant* value = g_variant_lookup_value(all, name, nullptr);
        g_variant_unref(all);
        if (value == nullptr) return nullptr;
        // The reply takes a reference of its own: ours from the lookup goes here.
        GVariant* reply = g_variant_new("(v)", value);
        g_variant_unref(value);
        return reply;
    }
    return nullptr;
}

GDBusMessage* PropertyAnswers::on_message(GDBusConnection* connection, GDBusMessage* message,
                                          gboolean incoming, gpointer shared) {
    // Outgoing messages pass through unchanged.
    if (incoming == FALSE) return message;
    take_over(shared);
    GVariant* body = answer(*static_cast<Shared*>(shared), message);
    hand_over(shared);
    if (body == nullptr) return message;
    // A caller that expects no reply still has its call consumed; the floating body is sunk and
    // released instead of being sent.
    if ((g_dbus_message_get_flags(message) & G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED) == 0) {
        GDBusMessage* reply = g_dbus_message_new_method_reply(message);
        g_dbus_message_set_body(reply, body);
        // Only queues the reply: the bus thread writes it on its next turn.
        g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr,
                                       nullptr);
        g_object_unref(reply);
    } else {
        g_variant_unref(g_variant_ref_sink(body));
    }
    // Returning null tells GDBus the message is consumed, so the filter drops the reference it was
    // given.
    g_object_unref(message);
    return nullptr;
}

} // namespace vorla
