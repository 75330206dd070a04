/*
 * Builds every command part from fakes, the way the app's main assembles them, and registers them
 * all through register_all_commands. It then checks that the dispatcher knows exactly the names in
 * kCommandNames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/commands/all_commands.hpp"
#include "core/commands/command_names.hpp"
#include "fake_clock.hpp"
#include "fake_files.hpp"
#include "fake_folder.hpp"
#include "fake_sync.hpp"
#include "fake_windows.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

// The app's commands as main puts them together: every listed name, once,
// and nothing else. The page's test holds its names against the same list.
TEST(CommandRegistry, TheAppRegistersEveryListedNameAndNoOther) {
    FakeWindows windows;
    FakeTrays trays;
    FakeLoop loop;
    FakeClock clock{0};
    FakeFiles files;
    FakeFolder folder{files};
    FakeDialogs dialogs;
    ShellOperations operations{windows, loop, [](int) {}};
    ShellCommands shell{ShellCommandDeps{windows, trays, operations, clock}};
    JournalCommands journals{files, "/d/vorla"};
    TransferCommands transfer{dialogs, files, folder, "/d/vorla/backups"};
    FakeNotifier notifier;
    NotificationCommands notifications{NotificationDeps{notifier, {}, {}}};
    TaskActions actions{[](const std::string&) {}};
    FakeTextFile settings_file;
    SyncState sync_state{SyncStateDeps{settings_file, "host", [] { return std::string{}; }}};
    FakeSyncFolder sync_folder;
    SyncCommands sync{sync_state, sync_folder, dialogs};
    CommandDispatcher dispatcher;
    const auto null_reply = [](const CommandArguments&) { return CommandReply::null(); };
    const auto no_answer = [](const CommandCall&, const Respond&) {};
    register_all_commands(
        dispatcher, CommandParts{shell, journals, transfer, null_reply, no_answer, notifications,
                                 null_reply, actions, null_reply, no_answer, sync});

    std::vector<std::string_view> listed{kCommandNames.begin(), kCommandNames.end()};
    // Sorting makes the comparison independent of list order. A name listed twice would appear
    // twice here and fail to match.
    std::ranges::sort(listed);
    EXPECT_EQ(dispatcher.names(), listed);
}

} // namespace
} // namespace vorla
