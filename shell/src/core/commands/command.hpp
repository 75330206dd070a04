#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorla {

// The argument object of a command call, as far as commands read it.
class CommandArguments {
public:
    virtual ~CommandArguments() = default;

    // The value under `key` if it is present and a string.
    [[nodiscard]] virtual std::optional<std::string> text(std::string_view key) const = 0;
    // The value under `key` if it is present and a number (possibly not finite).
    [[nodiscard]] virtual std::optional<double> number(std::string_view key) const = 0;
    // The value under `key` if it is present and true or false.
    [[nodiscard]] virtual std::optional<bool> boolean(std::string_view key) const = 0;
    // Whether the value under `key` is present and null.
    [[nodiscard]] virtual bool null(std::string_view key) const = 0;
    // The value under `key` if it is a list: each element read as an argument
    // object (one that is no object reads as empty), in order, until `element`
    // answers false. Answers false for anything but a list.
    virtual bool each(std::string_view key,
                      const std::function<bool(const CommandArguments&)>& element) const = 0;
    // The value under `key` if it is a list of strings only.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> texts(
        std::string_view key) const = 0;
};

struct CommandCall {
    std::string_view name;
    const CommandArguments& arguments;
    std::string_view sender; // label of the window whose page sent it
};

// JSON text that reaches the page as the value it stands for (an object or a list).
struct JsonValue {
    std::string text;
    bool operator==(const JsonValue&) const = default;
};

// What a command answers the page with: JSON null, a boolean, a string or JSON.
using ReplyValue = std::variant<std::monostate, bool, std::string, JsonValue>;

// A value (null unless a command says otherwise) on success; otherwise the
// error message the page's call rejects with.
struct CommandReply {
    std::optional<std::string> error;
    ReplyValue value;

    static CommandReply null() { return {}; }
    static CommandReply with(ReplyValue value) { return {std::nullopt, std::move(value)}; }
    static CommandReply failure(std::string message) { return {std::move(message), {}}; }
    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// Sends a command's reply to the page; a command that waits for work off the
// event loop calls it later, once.
using Respond = std::function<void(CommandReply)>;

} // namespace vorla
