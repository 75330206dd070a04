#pragma once

#include <string_view>
#include <vector>

#include "core/commands/dispatcher.hpp"
#include "fakes.hpp"

namespace vorla::testing {

// Sends commands through the dispatcher as the page's bridge does, and keeps
// every reply in the order it came: a command may answer later, from a
// callback. Tests derive their harness from it and register their commands.
struct SentCommands {
    CommandDispatcher dispatcher;
    std::vector<CommandReply> replies;

    // The reply given at once, or a failure "no answer" when the command
    // answers later (its reply then joins `replies` when it comes).
    CommandReply send(std::string_view name, const CommandArguments& arguments = FakeArguments{},
                      std::string_view from = "main") {
        const std::size_t before = replies.size();
        dispatcher.dispatch(CommandCall{name, arguments, from},
                            [this](const CommandReply& reply) { replies.push_back(reply); });
        return replies.size() > before ? replies.back() : CommandReply::failure("no answer");
    }
};

} // namespace vorla::testing
