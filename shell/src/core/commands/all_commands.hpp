#pragma once

#include "core/actions/task_actions.hpp"
#include "core/commands/dispatcher.hpp"
#include "core/commands/shell_commands.hpp"
#include "core/journal/journal_commands.hpp"
#include "core/notify/notification_commands.hpp"
#include "core/sync/sync_commands.hpp"
#include "core/transfer/transfer_commands.hpp"

namespace vorla {

// The parts that answer the page's commands, each registering its own.
struct CommandParts {
    ShellCommands& shell;
    JournalCommands& journals;
    TransferCommands& transfer;
    // `set_away_watch`.
    CommandHandler away_watch;
    // `read_idle_support`.
    Command idle_support;
    NotificationCommands& notifications;
    // `watch_activity`.
    CommandHandler activity_watch;
    // `publish_status` and `answer_action`.
    TaskActions& actions;
    // `set_global_shortcuts`.
    CommandHandler global_shortcuts;
    // `read_shortcut_support`.
    Command shortcut_support;
    SyncCommands& sync;
};

// Adds every listed command: the one place the app's commands come together,
// which a test holds against the list.
void register_all_commands(CommandDispatcher& dispatcher, CommandParts parts);

} // namespace vorla
