#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command.hpp"
#include "core/commands/command_names.hpp"

namespace vorla {

// A command: it reads its arguments (and the calling window, for a dialog that
// stands over it) and calls `respond` once, at once or when its work is done.
using Command = std::function<void(const CommandCall&, Respond)>;

// A command that answers at once from its arguments alone.
using CommandHandler = std::function<CommandReply(const CommandArguments&)>;
Command at_once(CommandHandler handler);

// Runs the page's named native commands. Every command is added the same way,
// under a listed name; an unknown name answers "not found" and runs nothing.
class CommandDispatcher {
public:
    void add(CommandName name, Command command);
    // Runs the named command, which hands its reply to `respond`.
    void dispatch(const CommandCall& call, const Respond& respond) const;
    // The names added so far, in name order.
    [[nodiscard]] std::vector<std::string_view> names() const;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

} // namespace vorla
