/*
 * Connects each window's page to the command dispatcher through a WebKit script message handler
 * with reply. The command name and args are read from the posted JavaScript object, and
 * JscArguments converts each property only when a command asks for it, treating a value of the
 * wrong type as absent. The reply is held in a shared PendingReply, so the dispatcher may answer
 * at once or later. The answer is turned into a page value or into an error that rejects the
 * page's promise.
 */
#include "gtk/windows/command_bridge.hpp"

#include <jsc/jsc.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/app/safe_text.hpp"
#include "glib/gobject_ptr.hpp"
#include "glib/signal.hpp"

namespace vorla {
namespace {

// Also used as the detail of the signal connected in attach_command_bridge.
constexpr const char* kHandlerName = "vorla";

// A JSCValue property, when present; null when it is not.
JSCValue* property(JSCValue* object, const char* key) {
    // Checking is_object first keeps primitives and null from being read as objects, and a missing
    // key gives null here rather than a JavaScript undefined.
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
    // UTF-8 conversion stops at a lone surrogate, so those become U+FFFD first.
    g_autoptr(JSCValue) well_formed =
        jsc_value_object_invoke_method(value, "toWellFormed", G_TYPE_NONE);
    // If calling toWellFormed does not yield a string, the property counts as absent.
    if (well_formed == nullptr || !jsc_value_is_string(well_formed)) return std::nullopt;
    // Read with its length: a NUL inside the text must not end it early, or
    // "quit_app\0x" would be taken for "quit_app".
    g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(well_formed);
    if (bytes == nullptr) return std::nullopt;
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // An empty string may come back with no data pointer, which becomes empty text; "ab" gives
    // size 2 and two bytes.
    return data == nullptr ? std::string{} : std::string{data, size};
}

// Holds no reference on the JSCValue it reads from, so it must not be used after the value it was
// made from is released.
class JscArguments final : public CommandArguments {
public:
    explicit JscArguments(JSCValue* arguments) : arguments_{arguments} {}
    [[nodiscard]] std::optional<std::string> text(std::string_view key) const override {
        return string_property(arguments_, std::string{key}.c_str());
    }
    [[nodiscard]] std::optional<double> number(std::string_view key) const override {
        g_autoptr(JSCValue) value = property(arguments_, std::string{key}.c_str());
        // Only a real number passes; a numeric string such as "3" reads as absent.
        if (value == nullptr || !jsc_value_is_number(value)) return std::nullopt;
        return jsc_value_to_double(value);
    }
    [[nodiscard]] std::optional<bool> boolean(std::string_view key) const override {
        g_autoptr(JSCValue) value = property(arguments_, std::string{key}.c_str());
        if (value == nullptr || !jsc_value_is_boolean(value)) return std::nullopt;
        return jsc_value_to_boolean(value) != FALSE;
    }
    // True only for an explicit null; a missing key or an undefined value gives false.
    [[nodiscard]] bool null(std::string_view key) const override {
        g_autoptr(JSCValue) value = property(arguments_, std::string{key}.c_str());
        return value != nullptr && jsc_value_is_null(value);
    }
    // Returns false only when the key is not an array. A callback that returns false stops the
    // walk early, but the call still returns true.
    bool each(std::string_view key,
              const std::function<bool(const CommandArguments&)>& element) const override {
        g_autoptr(JSCValue) list = property(arguments_, std::string{key}.c_str());
        if (list == nullptr || !jsc_value_is_array(list)) return false;
        g_autoptr(JSCValue) length = jsc_value_object_get_property(list, "length");
        // Example: an array of length 3 visits indices 0, 1 and 2; with no length property the
        // loop runs zero times.
        const double count = length != nullptr ? jsc_value_to_double(length) : 0;
        for (guint index = 0; index < count; ++index) {
            g_autoptr(JSCValue) item = jsc_value_object_get_property_at_index(list, index);
            if (!element(JscArguments{item})) break;
        }
        return true;
    }
    // All or nothing: a single element that is not a string, as in ["a", 1], makes the whole list
    // absent instead of returning the strings before it.
    [[nodiscard]] std::optional<std::vector<std::string>> texts(
        std::string_view key) const override {
        g_autoptr(JSCValue) list = property(arguments_, std::string{key}.c_str());
        if (list == nullptr || !jsc_value_is_array(list)) return std::nullopt;
        g_autoptr(JSCValue) length = jsc_value_object_get_property(list, "length");
        const double count = length != nullptr ? jsc_value_to_double(length) : 0;
        std::vector<std::string> all;
        for (guint index = 0; index < count; ++index) {
            // Each element is read as the property named by its index, so it goes through the same
            // well-formed UTF-8 conversion as any other text.
            const std::string at = std::to_string(index);
            std::optional<std::string> item = string_property(list, at.c_str());
            if (!item) return std::nullopt;
            all.push_back(std::move(*item));
        }
        return all;
    }

private:
    JSCValue* arguments_;
};

// A call the page waits on, answered once, even by a command that answers
// later; the references go with the last copy of its responder.
class PendingReply {
public:
    // Takes its own references on the reply and the context, so both stay valid after the signal
    // handler returns. Copying and moving are deleted, so one destructor releases the reply
    // exactly once.
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* js)
        : reply_{webkit_script_message_reply_ref(reply)}, js_{share(js)} {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    PendingReply(PendingReply&&) = delete;
    PendingReply& operator=(PendingReply&&) = delete;
    ~PendingReply() { webkit_script_message_reply_unref(reply_); }

    // Either an error or a value goes back, never both, and the error takes precedence when it is
    // set.
    void send(const CommandReply& answer) {
        if (answer.error) {
            // The message names the command, whose name may hold a NUL.
            webkit_script_message_reply_return_error_message(
                reply_, replace_unsafe_text(*answer.error).c_str());
            return;
        }
        g_autoptr(JSCValue) value = to_js(answer.value);
        webkit_script_message_reply_return_value(reply_, value);
    }

private:
    // Falls back to null when the variant holds something else or a conversion fails. Example:
    // JSON text "[1,2]" becomes an array, while "[1," does not parse and gives null. Booleans map
    // directly, so false stays false.
    JSCValue* to_js(const ReplyValue& value) {
        if (const auto* flag = std::get_if<bool>(&value)) {
            return jsc_value_new_boolean(js_.get(), *flag ? TRUE : FALSE);
        }
        if (const auto* json = std::get_if<JsonValue>(&value);
            json != nullptr &&
            g_utf8_validate(json->text.data(), static_cast<gssize>(json->text.size()), nullptr)) {
            JSCValue* parsed = jsc_value_new_from_json(js_.get(), json->text.c_str());
            if (parsed != nullptr) return parsed;
        }
        // Text that is not UTF-8 (or holds a NUL) cannot become a page string.
        if (const auto* text = std::get_if<std::string>(&value);
            text != nullptr &&
            g_utf8_validate(text->data(), static_cast<gssize>(text->size()), nullptr)) {
            return jsc_value_new_string(js_.get(), text->c_str());
        }
        return jsc_value_new_null(js_.get());
    }

    // Released by the destructor; js_ holds its own reference, taken through share.
    WebKitScriptMessageReply* reply_;
    GObjectPtr<JSCContext> js_;
};

// A message whose command is missing or not a string is rejected at once and never reaches the
// dispatcher. Missing args leave every argument read empty.
void on_message(CommandDispatcher& dispatcher, std::string_view label, JSCValue* message,
                WebKitScriptMessageReply* reply) {
    const std::optional<std::string> name = string_property(message, "command");
    if (!name) {
        webkit_script_message_reply_return_error_message(reply, "malformed command message");
        return;
    }
    g_autoptr(JSCValue) arguments =
        jsc_value_is_object(message) ? jsc_value_object_get_property(message, "args") : nullptr;
    const JscArguments view{arguments};
    // The context is taken from the message itself, so reply values are created in the same
    // JavaScript context as the page that posted it.
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
    dispatcher.dispatch(CommandCall{*name, view, label},
                        [pending](const CommandReply& answer) { pending->send(answer); });
}

} // namespace

void attach_command_bridge(WebKitUserContentManager* manager, std::string_view label,
                           CommandDispatcher& dispatcher) {
    // The null world name registers the handler in the page's default script world.
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                           nullptr);
    const std::string signal = std::string{"script-message-with-reply-received::"} + kHandlerName;
    // The lambda holds the dispatcher by reference, so the dispatcher must outlive the content
    // manager's signal; the label is copied.
    connect<gboolean(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*)>(
        manager, signal.c_str(),
        [&dispatcher, sender = std::string{label}](WebKitUserContentManager*, JSCValue* message,
                                                   WebKitScriptMessageReply* reply) -> gboolean {
            on_message(dispatcher, sender, message, reply);
            // Returning TRUE tells WebKit the reply will be answered, possibly later through the
            // PendingReply that was kept.
            return TRUE;
        });
}

} // namespace vorla
