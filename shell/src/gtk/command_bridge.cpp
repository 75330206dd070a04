/*
 * Connects a web view's content manager to the command dispatcher, so a page can post a message
 * with a "command" string and an optional "args" object and get an answer back. on_message reads
 * the name and wraps the arguments in JscArguments, which lets the dispatcher read typed values by
 * key. It then dispatches the call along with the label given when the bridge was attached. The
 * page's reply is the dispatcher's error text, or null when there is no error.
 */
#include "gtk/command_bridge.hpp"

#include <jsc/jsc.h>

#include <optional>
#include <string>

namespace vorla {
namespace {

// Both the handler registration and the signal detail are built from this one constant, so they
// always match.
constexpr const char* kHandlerName = "vorla";

// Allocated once per attach_command_bridge call and freed by the closure's destroy notify when the
// handler is disconnected.
struct BridgeContext {
    CommandDispatcher* dispatcher;
    std::string label;
};

// A JSCValue property, when present; null when it is not.
JSCValue* property(JSCValue* object, const char* key) {
    // Non-objects and absent keys both give null, so callers only test for null; a value that is
    // returned is a new reference the caller releases.
    if (object == nullptr || !jsc_value_is_object(object) ||
        !jsc_value_object_has_property(object, key)) {
        return nullptr;
    }
    return jsc_value_object_get_property(object, key);
}

// A JSCValue property read as text; anything but a string is no text.
std::optional<std::string> string_property(JSCValue* object, const char* key) {
    g_autoptr(JSCValue) value = property(object, key);
    if (value == nullptr || !jsc_value_is_string(value)) return std::nullopt;
    g_autofree char* text = jsc_value_to_string(value);
    return std::string{text};
}

// Borrows the args value only for one dispatch, while on_message still holds it; each getter
// returns nothing for a missing key or a value of another type, so number("n") on the string "3"
// is empty.
class JscArguments final : public CommandArguments {
public:
    explicit JscArguments(JSCValue* arguments) : arguments_{arguments} {}
    [[nodiscard]] std::optional<std::string> text(std::string_view key) const override {
        return string_property(arguments_, std::string{key}.c_str());
    }
    [[nodiscard]] std::optional<double> number(std::string_view key) const override {
        g_autoptr(JSCValue) value = property(arguments_, std::string{key}.c_str());
        if (value == nullptr || !jsc_value_is_number(value)) return std::nullopt;
        return jsc_value_to_double(value);
    }
    [[nodiscard]] std::optional<bool> boolean(std::string_view key) const override {
        g_autoptr(JSCValue) value = property(arguments_, std::string{key}.c_str());
        if (value == nullptr || !jsc_value_is_boolean(value)) return std::nullopt;
        return jsc_value_to_boolean(value) != FALSE;
    }

private:
    JSCValue* arguments_;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
    const auto* context = static_cast<BridgeContext*>(data);
    const std::optional<std::string> name = string_property(message, "command");
    if (!name) {
        webkit_script_message_reply_return_error_message(reply, "malformed command message");
        return TRUE;
    }
    // When the message is not an object this stays null, and a missing "args" reads as undefined;
    // property() answers nothing for both, so every getter comes back empty.
    g_autoptr(JSCValue) arguments =
        jsc_value_is_object(message) ? jsc_value_object_get_property(message, "args") : nullptr;
    const JscArguments view{arguments};
    const CommandReply answer =
        context->dispatcher->dispatch(CommandCall{*name, view, context->label});
    // On success the page receives null as its value; on failure it receives the dispatcher's
    // message as the error.
    if (answer.error) {
        webkit_script_message_reply_return_error_message(reply, answer.error->c_str());
    } else {
        g_autoptr(JSCValue) null = jsc_value_new_null(jsc_value_get_context(message));
        webkit_script_message_reply_return_value(reply, null);
    }
    // The reply has already been given on every path, so the message is reported as handled.
    return TRUE;
}

} // namespace

void attach_command_bridge(WebKitUserContentManager* manager, std::string_view label,
                           CommandDispatcher& dispatcher) {
    // A null world name registers the handler in the default script world.
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                           nullptr);
    auto* context = new BridgeContext{&dispatcher, std::string{label}};
    const std::string signal = std::string{"script-message-with-reply-received::"} + kHandlerName;
    g_signal_connect_data(
        manager, signal.c_str(), G_CALLBACK(on_message), context,
        [](gpointer data, GClosure*) { delete static_cast<BridgeContext*>(data); },
        G_CONNECT_DEFAULT);
}

} // namespace vorla
