/*
 * Registers every page command on one dispatcher: parts that own several commands add their own,
 * and single handlers are added here by name, with those that answer from their arguments alone
 * wrapped in `at_once`.
 */
#include "core/commands/all_commands.hpp"

namespace vorla {

void register_all_commands(CommandDispatcher& dispatcher, CommandParts parts) {
    parts.shell.register_with(dispatcher);
    parts.journals.register_with(dispatcher);
    parts.transfer.register_with(dispatcher);
    dispatcher.add("set_away_watch", at_once(std::move(parts.away_watch)));
    dispatcher.add("read_idle_support", std::move(parts.idle_support));
    parts.notifications.register_with(dispatcher);
    dispatcher.add("watch_activity", at_once(std::move(parts.activity_watch)));
    parts.actions.register_with(dispatcher);
    dispatcher.add("set_global_shortcuts", at_once(std::move(parts.global_shortcuts)));
    dispatcher.add("read_shortcut_support", std::move(parts.shortcut_support));
    parts.sync.register_with(dispatcher);
}

} // namespace vorla
