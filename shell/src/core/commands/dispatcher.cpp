/*
 * Keeps commands in a map by name and runs them by name; a call answers through `respond` when its
 * command does, or at once with an error for an unknown name.
 */
#include "core/commands/dispatcher.hpp"

#include <string>
#include <vector>

namespace vorla {

Command at_once(CommandHandler handler) {
    return [handler = std::move(handler)](const CommandCall& call, const Respond& respond) {
        respond(handler(call.arguments));
    };
}

void CommandDispatcher::add(CommandName name, Command command) {
    // Adding a name again replaces its command.
    commands_.insert_or_assign(std::string{name.view()}, std::move(command));
}

void CommandDispatcher::dispatch(const CommandCall& call, const Respond& respond) const {
    // The transparent comparator looks up a string_view without building a string.
    const auto found = commands_.find(call.name);
    if (found == commands_.end()) {
        respond(CommandReply::failure("command " + std::string{call.name} + " not found"));
        return;
    }
    found->second(call, respond);
}

std::vector<std::string_view> CommandDispatcher::names() const {
    std::vector<std::string_view> names;
    names.reserve(commands_.size());
    for (const auto& entry : commands_) names.emplace_back(entry.first);
    return names;
}

} // namespace vorla
