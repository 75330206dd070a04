/*
 * Tests the sync commands through a dispatcher, with sync state kept in a fake text file, a fake
 * folder whose operations finish on finish_all, and fake folder dialogs. The harness records every
 * reply and every settings change the state reports, and counts how often a device id is made.
 * Tests cover choosing and stopping a folder, the device name, reading new files and writing or
 * removing only inside the device's own folder.
 */
#include "core/sync/sync_commands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/commands/dispatcher.hpp"
#include "fake_files.hpp"
#include "fake_folder.hpp"
#include "fake_sync.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

// Thirty-two hex characters, the length the id checks accept.
constexpr const char* kId = "0123456789abcdef0123456789abcdef";

struct SyncHarness {
    FakeTextFile file;
    FakeSyncFolder folder;
    FakeDialogs dialogs;
    int ids_made = 0;
    // The state reads and saves through the fake file, falls back to "hostname" as the device
    // name, and makes ids through this counted maker.
    SyncState state{SyncStateDeps{file, "hostname", [this] {
                                      ++ids_made;
                                      return std::string{kId};
                                  }}};
    SyncCommands commands{state, folder, dialogs};
    CommandDispatcher dispatcher;
    std::vector<CommandReply> replies;
    std::vector<SyncSettings> told;

    SyncHarness() {
        commands.register_with(dispatcher);
        // Every change the state reports lands in told, so tests can count them.
        state.on_change([this](const SyncSettings& settings) { told.push_back(settings); });
    }

    void send(std::string_view name, const FakeArguments& arguments = {}) {
        dispatcher.dispatch(CommandCall{name, arguments, "main"},
                            [this](const CommandReply& reply) { replies.push_back(reply); });
    }
    // Opens the folder dialog, then answers it; std::nullopt stands for a cancelled dialog.
    void choose(std::optional<std::string> folder) {
        send("sync_choose_folder");
        dialogs.answer(std::move(folder));
    }
    // Returns "<not json>" when the last reply carries no JSON value, so a failed check still
    // prints something to compare.
    [[nodiscard]] std::string last_json() const {
        const auto* value = std::get_if<JsonValue>(&replies.back().value);
        return value == nullptr ? "<not json>" : value->text;
    }
};

FakeArguments path_args(std::string path, std::optional<std::string> text = std::nullopt) {
    FakeArguments arguments;
    arguments.strings["path"] = std::move(path);
    if (text) arguments.strings["text"] = std::move(*text);
    return arguments;
}

FakeArguments have_args(std::vector<std::string> have) {
    FakeArguments arguments;
    arguments.text_lists["have"] = std::move(have);
    return arguments;
}

TEST(SyncCommands, ChoosingAFolderTurnsSyncOnWithAnIdMadeOnce) {
    SyncHarness h;
    h.send("sync_settings");
    EXPECT_EQ(h.last_json(), R"({"folder":null,"deviceId":null,"deviceName":"hostname"})");

    h.choose(std::nullopt); // cancelled: nothing changes
    // The answer leaves no dialog waiting.
    ASSERT_EQ(h.dialogs.asked.size(), 0U);
    // A cancelled choice replies with an empty value and saves nothing.
    EXPECT_EQ(h.replies.back().value, ReplyValue{});
    EXPECT_EQ(h.file.saves, 0);

    h.choose("/home/me/Sync");
    const std::string on = std::string{R"({"folder":"/home/me/Sync","deviceId":")"} + kId +
                           R"(","deviceName":"hostname"})";
    EXPECT_EQ(h.last_json(), on);
    EXPECT_EQ(h.told.size(), 1U);

    // Stopping keeps the id for the next time; a new folder does not make another.
    h.send("sync_stop");
    EXPECT_EQ(h.last_json(), std::string{R"({"folder":null,"deviceId":")"} + kId +
                                 R"(","deviceName":"hostname"})");
    h.choose("/mnt/other");
    EXPECT_EQ(h.ids_made, 1);
    // Three changes so far: the first folder, the stop and the second folder.
    EXPECT_EQ(h.told.size(), 3U);

    // What was kept is what the next start reads.
    SyncHarness next;
    next.file.text = h.file.text;
    // A new state with another host name and an id maker that gives nothing reads back the same
    // settings, so the name and id came from the saved text.
    EXPECT_EQ(SyncState(SyncStateDeps{next.file, "other", [] { return std::string{}; }}).settings(),
              h.state.settings());
}

TEST(SyncCommands, ASettingThatCannotBeKeptIsNotMade) {
    SyncHarness h;
    // The fake file refuses to save with this message; the reply must carry it, and neither the
    // state nor the listeners change.
    h.file.refuse = "disk full";
    h.choose("/home/me/Sync");
    ASSERT_FALSE(h.replies.back().ok());
    EXPECT_NE(h.replies.back().error->find("disk full"), std::string::npos);
    EXPECT_FALSE(h.state.settings().folder.has_value());
    EXPECT_TRUE(h.told.empty());
}

TEST(SyncCommands, TheDeviceNameIsCheckedAndKept) {
    SyncHarness h;
    FakeArguments named;
    // Surrounding spaces are trimmed before the name is kept.
    named.strings["name"] = "  Kitchen PC ";
    h.send("sync_set_device_name", named);
    EXPECT_EQ(h.state.settings().device_name, "Kitchen PC");
    // Empty, blank and 65-character names are refused, and the kept name stays as it was.
    for (const std::string& bad : {std::string{}, std::string{"   "}, std::string(65, 'x')}) {
        FakeArguments arguments;
        arguments.strings["name"] = bad;
        h.send("sync_set_device_name", arguments);
        EXPECT_FALSE(h.replies.back().ok()) << bad;
    }
    h.send("sync_set_device_name"); // no name at all
    EXPECT_FALSE(h.replies.back().ok());
    EXPECT_EQ(h.state.settings().device_name, "Kitchen PC");
}

TEST(SyncCommands, ReadingSaysWhyItCannotOrGivesWhatIsNew) {
    SyncHarness h;
    // With no folder the reply is still JSON saying ok is false, and nothing is asked of the
    // folder.
    h.send("sync_read", have_args({}));
    EXPECT_NE(h.last_json().find(R"("ok":false)"), std::string::npos);
    EXPECT_TRUE(h.folder.waiting.empty());

    h.choose("/s");
    // Four files: one already had, one new, a hidden temporary leftover, and one ending in a cut
    // UTF-8 sequence.
    h.folder.folders["/s"] = {{"a/records-1.json", "one"},
                              {"a/records-2.json", "two \"quoted\""},
                              {"a/.records-3.json.tmp", "partial"},
                              {"b/device.json", "cut \xE2\x82"}};
    h.send("sync_read", have_args({"a/records-1.json"}));
    // The read finishes only when the fake folder's pending work is run.
    h.folder.finish_all();
    // Every file is named; only new, whole text comes with its content.
    EXPECT_EQ(
        h.last_json(),
        R"({"ok":true,"names":["a/.records-3.json.tmp","a/records-1.json","a/records-2.json","b/device.json"],)"
        R"("files":[{"path":"a/records-2.json","text":"two \"quoted\""}]})");

    // A folder failure becomes an ok-false reply that carries the reason.
    h.folder.failures["/s"] = "The sync folder is missing";
    h.send("sync_read", have_args({}));
    h.folder.finish_all();
    EXPECT_EQ(h.last_json(), R"({"ok":false,"reason":"The sync folder is missing"})");

    // Without the list of files already had, the command fails outright instead of replying with
    // JSON.
    h.send("sync_read"); // no list
    EXPECT_FALSE(h.replies.back().ok());
}

TEST(SyncCommands, WritesAndRemovesOnlyInItsOwnFolder) {
    SyncHarness h;
    const std::string own = std::string{kId} + "/records-00000001.json";
    h.send("sync_write", path_args(own, "body"));
    // Before a folder is chosen even the device's own path is refused.
    EXPECT_FALSE(h.replies.back().ok()); // sync is off
    h.choose("/s");

    h.send("sync_write", path_args(own, "body"));
    h.send("sync_remove", path_args(std::string{kId} + "/old.json"));
    h.folder.finish_all();
    // The write's reply comes just before the remove's.
    EXPECT_TRUE(h.replies.at(h.replies.size() - 2).ok());
    EXPECT_TRUE(h.replies.back().ok());
    EXPECT_EQ(h.folder.folders["/s"][own], "body");

    // Another id, climbing out, an absolute path, a step back inside the id's folder, a hidden
    // name and an empty path.
    const std::vector<std::string> hostile = {"other0123456789ab/records.json",
                                              "../" + own,
                                              "/" + own,
                                              std::string{kId} + "/../x/records.json",
                                              std::string{kId} + "/.hidden",
                                              ""};
    const std::size_t logged = h.folder.log.size();
    for (const std::string& path : hostile) {
        h.send("sync_write", path_args(path, "x"));
        EXPECT_FALSE(h.replies.back().ok()) << path;
        h.send("sync_remove", path_args(path));
        EXPECT_FALSE(h.replies.back().ok()) << path;
    }
    h.send("sync_write", path_args(own)); // no text
    EXPECT_FALSE(h.replies.back().ok());
    // Every refused call was turned down before any folder operation was logged.
    EXPECT_EQ(h.folder.log.size(), logged); // none reached the folder
}

} // namespace
} // namespace vorla
