/*
 * Exercises the sync folder helpers on real files. It covers the blocking write, remove, prepare
 * and scan calls, the GioSyncFolder worker that answers through callbacks, and GioSyncWatch.
 * GioSyncWatch keeps file monitors on the chosen folder, on its Vorla folder and on each device
 * folder below that. Each test gets a fresh temporary base with the chosen folder inside it, so a
 * test can delete or rename the chosen folder while TearDown still cleans up. spin_until waits for
 * a condition within a time limit; called with a condition that never holds, it simply waits out
 * that limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gio/files/gio_sync_folder.hpp"
#include "gio/files/gio_sync_watch.hpp"
#include "main_loop.hpp"

namespace vorla {
namespace {

namespace fs = std::filesystem;
using testing::spin_until;

// Serves as the device folder name in the paths below.
constexpr const char* kId = "0123456789abcdef";

class GioSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorla-sync-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the buffer, which is why pattern is read back only
        // after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        // The chosen folder sits one level below base_, so tests can remove or rename it and
        // TearDown still finds everything.
        folder_ = base_ + "/chosen";
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(base_); }

    // Example: vorla("a/x.json") gives folder_ + "/Vorla/a/x.json", and with no argument it gives
    // the Vorla folder itself.
    [[nodiscard]] std::string vorla(const std::string& rest = "") const {
        return folder_ + "/Vorla" + (rest.empty() ? "" : "/" + rest);
    }
    static void put(const std::string& path, const std::string& bytes) {
        // Missing parents are created first, so one call can lay out a whole device folder.
        fs::create_directories(fs::path{path}.parent_path());
        std::ofstream{path} << bytes;
    }
    static std::string text_of(const std::string& path) {
        std::ifstream in{path};
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string base_;
    std::string folder_;
};

TEST_F(GioSyncTest, WritesWholeFilesUnderTheirNameAndLeavesNoTemporaryOne) {
    const std::string path = std::string{kId} + "/records-00000001.json";
    ASSERT_EQ(write_sync_file(folder_, path, "first"), std::nullopt);
    // The second text is longer than the first, so a leftover tail would show if the file were not
    // replaced whole.
    ASSERT_EQ(write_sync_file(folder_, path, "second, longer"), std::nullopt);
    EXPECT_EQ(text_of(vorla(path)), "second, longer");
    std::vector<std::string> names;
    // Only the final name may be in the device folder; a temporary file left beside it would make
    // this list longer.
    for (const auto& entry : fs::directory_iterator{vorla(kId)}) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"records-00000001.json"});

    ASSERT_EQ(remove_sync_file(folder_, path), std::nullopt);
    EXPECT_FALSE(fs::exists(vorla(path)));
    EXPECT_EQ(remove_sync_file(folder_, path), std::nullopt); // already gone
}

TEST_F(GioSyncTest, AMissingFolderIsReportedAndNeverMadeAgain) {
    fs::remove_all(folder_);
    const auto error = write_sync_file(folder_, std::string{kId} + "/records.json", "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "The sync folder is missing");
    // An unmounted folder's mount point must stay empty.
    EXPECT_FALSE(fs::exists(folder_));
    EXPECT_EQ(scan_sync_folder(folder_, [](const SyncEntry&) { return true; }).failure,
              "The sync folder is missing");
    // A plain file where the folder belongs gives a different failure from a missing one.
    put(folder_, "a file");
    EXPECT_EQ(scan_sync_folder(folder_, [](const SyncEntry&) { return true; }).failure,
              "The sync folder is not a folder");
}

TEST_F(GioSyncTest, AFolderIsTakenOnlyWhereItsVorlaFolderCanBeWritten) {
    EXPECT_EQ(prepare_sync_folder(folder_), std::nullopt);
    EXPECT_TRUE(fs::is_directory(vorla()));
    EXPECT_EQ(prepare_sync_folder(folder_), std::nullopt) << "already there";

    fs::remove_all(vorla());
    put(vorla(), "a file where the folder goes");
    // When something else occupies the Vorla path, the error names that path. A missing chosen
    // folder is reported and not created.
    EXPECT_EQ(prepare_sync_folder(folder_), vorla() + " is not a folder");
    EXPECT_EQ(prepare_sync_folder(base_ + "/missing"), "The sync folder is missing");
    EXPECT_FALSE(fs::exists(base_ + "/missing"));
}

TEST_F(GioSyncTest, ReadsPlainFilesTwoLevelsDownAndFollowsNoLinks) {
    EXPECT_EQ(scan_sync_folder(folder_, [](const SyncEntry&) { return true; }).failure,
              std::nullopt); // no Vorla folder yet: nothing to read
    put(vorla("a/records-1.json"), "one");
    put(vorla("a/records-2.json"), "two");
    // Only plain files exactly one device folder below Vorla count. The deeper file, the loose
    // file, the file link and the folder link out to base_ are each placed so that they are left
    // out.
    put(vorla("b/deeper/records-1.json"), "too deep");
    put(vorla("loose.json"), "not in a device folder");
    put(base_ + "/outside.json", "secret");
    fs::create_symlink(base_ + "/outside.json", vorla("a/link.json"));
    fs::create_directory_symlink(base_, vorla("c"));

    const SyncScan scan = scan_sync_folder(
        folder_, [](const SyncEntry& entry) { return entry.path != "a/records-1.json"; });
    ASSERT_EQ(scan.failure, std::nullopt);
    std::vector<std::string> listed;
    for (const auto& entry : scan.entries) listed.push_back(entry.path);
    // The comparison is ordered, so the scan must return the entries in this order.
    EXPECT_EQ(listed, (std::vector<std::string>{"a/records-1.json", "a/records-2.json"}));
    ASSERT_EQ(scan.contents.size(), 1U);
    EXPECT_EQ(scan.contents[0], (std::pair<std::string, std::string>{"a/records-2.json", "two"}));
}

TEST_F(GioSyncTest, TheWorkerAnswersOnTheMainThread) {
    GioSyncFolder folder;
    // The outer optional says whether the callback ran at all, and the inner one carries its
    // error.
    std::optional<std::optional<std::string>> written;
    folder.write(folder_, std::string{kId} + "/device.json", "{}",
                 [&](std::optional<std::string> error) { written = error; });
    ASSERT_TRUE(spin_until([&] { return written.has_value(); }));
    EXPECT_EQ(*written, std::nullopt);
    std::optional<SyncScan> scan;
    // The write has already been answered, so the scan finds device.json and reads its content.
    folder.read(
        folder_, [](const SyncEntry&) { return true; },
        [&](SyncScan found) { scan = std::move(found); });
    ASSERT_TRUE(spin_until([&] { return scan.has_value(); }));
    ASSERT_EQ(scan->contents.size(), 1U);
}

// The monitors over a real folder: each change is heard, in a device folder
// made after the watch began too, and nothing is heard of the chosen
// folder's other files.
TEST_F(GioSyncTest, TheWatchHearsEveryDeviceFolderAndOnlyThose) {
    int heard = 0;
    GioSyncWatch watch{[&heard] { ++heard; }};
    put(vorla("a/records-1.json"), "one");
    watch.watch(folder_);
    EXPECT_EQ(watch.monitor_count(), 3U); // chosen, Vorla, a

    // Clears the count, makes one change and waits for at least one callback, so each change is
    // checked on its own.
    const auto hears = [&](const std::function<void()>& change, const char* what) {
        heard = 0;
        change();
        EXPECT_TRUE(spin_until([&] { return heard > 0; })) << what;
    };
    hears([&] { put(vorla("a/records-2.json"), "two"); }, "a file in a device folder");
    hears([&] { fs::create_directory(vorla("b")); }, "a new device folder");
    // What was heard may still be the last file's later events: wait for the folder's own.
    EXPECT_TRUE(spin_until([&] { return watch.monitor_count() == 4U; }));
    hears([&] { put(vorla("b/records-1.json"), "b1"); }, "a file in the new device folder");
    hears([&] { fs::rename(vorla("b/records-1.json"), vorla("b/records-9.json")); }, "a rename");
    hears([&] { fs::remove(vorla("a/records-1.json")); }, "a removal");

    // A slow run (the thread checker) can still be delivering the removal's
    // later events: let them settle before asking about the unrelated file.
    const auto settle = [&] {
        // Repeats 300 ms waits until one passes with no new callback, so late events are not taken
        // for the unrelated file's.
        for (int last = -1; last != heard;) {
            last = heard;
            spin_until([] { return false; }, std::chrono::milliseconds{300});
        }
    };
    settle();
    heard = 0;
    put(folder_ + "/unrelated.txt", "the user's own file");
    // Nothing should arrive here, so there is no event to await; a fixed wait gives a wrong
    // callback time to show up.
    spin_until([] { return false; }, std::chrono::milliseconds{300});
    EXPECT_EQ(heard, 0);

    hears([&] { fs::remove_all(vorla("b")); }, "a device folder removed");
    // The monitor for b may be dropped a little after the event is heard, hence the short wait
    // before the count is checked.
    spin_until([&] { return watch.monitor_count() == 3U; }, std::chrono::milliseconds{500});
    EXPECT_EQ(watch.monitor_count(), 3U);

    hears([&] { fs::remove_all(vorla()); }, "the Vorla folder removed");
    // With Vorla gone, only the chosen folder's own monitor is left, and the Vorla folder's return
    // is heard through it.
    EXPECT_EQ(watch.monitor_count(), 1U);
    hears([&] { put(vorla("c/records-1.json"), "back"); }, "the Vorla folder made again");
    // The count returns to three: the chosen folder, Vorla and the new device folder c.
    spin_until([&] { return watch.monitor_count() == 3U; }, std::chrono::milliseconds{500});
    hears([&] { put(vorla("c/records-2.json"), "more"); }, "a file after it came back");

    // Passing no folder drops every monitor, after which no change is heard.
    watch.watch(std::nullopt);
    EXPECT_EQ(watch.monitor_count(), 0U);
    heard = 0;
    put(vorla("c/records-3.json"), "unwatched");
    spin_until([] { return false; }, std::chrono::milliseconds{300});
    EXPECT_EQ(heard, 0);
}

TEST_F(GioSyncTest, TheChosenFolderComingBackIsHeard) {
    int heard = 0;
    GioSyncWatch watch{[&heard] { ++heard; }};
    put(vorla("a/records-1.json"), "one");
    watch.watch(folder_);
    // Renaming the chosen folder away is itself heard as a change.
    fs::rename(folder_, base_ + "/away");
    EXPECT_TRUE(spin_until([&] { return heard > 0; }));
    heard = 0;
    fs::rename(base_ + "/away", folder_);
    // GLib looks for a missing folder every few seconds.
    EXPECT_TRUE(spin_until([&] { return heard > 0; }, std::chrono::seconds{10}));
    // Waits for the monitors to be rebuilt down to the device folder, so the next write is heard
    // through the monitor on a.
    spin_until([&] { return watch.monitor_count() == 3U; }, std::chrono::milliseconds{500});
    heard = 0;
    put(vorla("a/records-2.json"), "two");
    EXPECT_TRUE(spin_until([&] { return heard > 0; }));
}

} // namespace
} // namespace vorla
