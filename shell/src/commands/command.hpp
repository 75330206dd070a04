#pragma once

#include <optional>
#include <string>
#include <string_view>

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
};

struct CommandCall {
    std::string_view name;
    const CommandArguments& arguments;
    std::string_view sender; // label of the window whose page sent it
};

// Null on success; otherwise the error message the page's call rejects with.
struct CommandReply {
    std::optional<std::string> error;

    static CommandReply null() { return {}; }
    static CommandReply failure(std::string message) { return {std::move(message)}; }
    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

} // namespace vorla
