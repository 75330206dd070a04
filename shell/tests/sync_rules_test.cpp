/*
 * Tests the sync rules that need no folder: the settings file written and read back, reading
 * damaged settings, device name limits, the settings JSON, which paths this device may write,
 * which files are worth reading, the temporary name beside a file, the event script for the page,
 * and the coalescer that turns a burst of changes into one call on a fake clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sync/change_coalescer.hpp"
#include "core/sync/sync_event.hpp"
#include "core/sync/sync_paths.hpp"
#include "core/sync/sync_settings.hpp"
#include "fake_clock.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

constexpr const char* kId = "0123456789abcdef0123456789abcdef";

TEST(SyncSettingsFile, KeepsWhatItWroteWhateverTheValuesHold) {
    // Values holding '=', backslashes, newlines and non-ASCII text must survive a write and a read
    // unchanged.
    const SyncSettings cases[] = {
        {std::nullopt, std::nullopt, "laptop"},
        {"/home/me/Sync", kId, "Work laptop"},
        {"/home/me/odd = name\\with\nbreak", "abc_DEF-0123456789", "Ünïcode näme ✓"},
        {"/", kId, "x"},
    };
    for (const SyncSettings& settings : cases) {
        EXPECT_EQ(read_sync_settings(write_sync_settings(settings), "host"), settings)
            << write_sync_settings(settings);
    }
}

TEST(SyncSettingsFile, ReadsWhatItCanAndFallsBackForTheRest) {
    const struct {
        const char* text;
        SyncSettings expected;
    } cases[] = {
        {"", {std::nullopt, std::nullopt, "host"}},
        {"[sync]\nfolder=/a\ndeviceId=0123456789abcdef\ndeviceName= Den \n",
         {"/a", "0123456789abcdef", "Den"}},
        // A relative folder, a short or unsafe id and a blank name count as none.
        {"folder=relative/dir\ndeviceId=short\ndeviceName=   \n",
         {std::nullopt, std::nullopt, "host"}},
        {"deviceId=../../etc/passwd0000\n", {std::nullopt, std::nullopt, "host"}},
        {"deviceId=0123456789abcdef0123456789abcdef0\n", {std::nullopt, std::nullopt, "host"}},
        // Unknown keys, comments and lines without '=' are passed over.
        {"# note\nnonsense\ncolour=blue\r\nfolder=/b\r\n", {"/b", std::nullopt, "host"}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_sync_settings(c.text, "host"), c.expected) << c.text;
}

TEST(SyncSettingsFile, DeviceNamesAreTrimmedAndBounded) {
    // Exactly the longest name allowed; one more character is refused.
    const std::string sixty_four(64, 'n');
    const struct {
        std::string given;
        std::optional<std::string> name;
    } cases[] = {
        {"  Desk  ", "Desk"},
        {sixty_four, sixty_four},
        {sixty_four + "n", std::nullopt},
        {std::string(64, ' ') + "ok" + std::string(64, ' '), "ok"},
        // Counted in characters, not bytes: 64 two-byte letters fit.
        {[] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "é";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "é";
             return s;
         }()},
        {"", std::nullopt},
        {" \t\n", std::nullopt},
        {"tab\tinside", std::nullopt},
        {"broken \xC3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(device_name_from(c.given), c.name) << c.given;
}

TEST(SyncSettingsFile, TheReplyNamesAbsentValuesNull) {
    // The quote in the name is escaped in the output.
    EXPECT_EQ(sync_settings_json({std::nullopt, std::nullopt, "a\"b"}),
              R"({"folder":null,"deviceId":null,"deviceName":"a\"b"})");
    EXPECT_EQ(sync_settings_json({"/s", kId, "n"}),
              std::string{R"({"folder":"/s","deviceId":")"} + kId + R"(","deviceName":"n"})");
}

TEST(SyncPaths, OnlyPlainNamesInTheDevicesOwnFolderAreWritten) {
    const std::string own = kId;
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {own + "/records-00000001.json", true},
        {own + "/device.json", true},
        {own + "/name with spaces.json", true},
        {own + "/" + std::string(255, 'a'), true},
        {own + "/" + std::string(256, 'a'), false},
        {"", false},
        {own, false},
        {own + "/", false},
        {own + "/.", false},
        {own + "/..", false},
        {own + "/../other/records.json", false},
        {own + "/sub/records.json", false},
        {own + "/.hidden.json", false},
        {own + "/records.json.tmp", false},
        {own + "/records.json.part", false},
        {own + "/~records.json", false},
        {own + "/records.sync-conflict-20260101-000000-ABC.json", false},
        {own + "/records (conflicted copy 2026-01-01).json", false},
        {own + "/with\nbreak", false},
        {own + "/" + std::string("nul\0in", 6), false},
        {own + "/bad \xC3 utf8", false},
        {"/" + own + "/records.json", false},
        {"/etc/passwd", false},
        {"../" + own + "/records.json", false},
        {"./" + own + "/records.json", false},
        {"fedcba9876543210fedcba9876543210/records.json", false},
        {own + "x/records.json", false},
        {own.substr(1) + "/records.json", false},
    };
    for (const auto& c : cases) {
        // A refusal carries its reason; an empty result means the path may be written.
        EXPECT_EQ(!own_path_refusal(c.path, own).has_value(), c.allowed) << c.path;
    }
    // Before this device has an id, nothing is its own.
    EXPECT_TRUE(own_path_refusal("/records.json", "").has_value());
}

TEST(SyncPaths, ReadsOnlyWholeFilesNotYetHadAndNoLeftovers) {
    // The set compares with std::less<> so it can be searched without building a std::string.
    const std::set<std::string, std::less<>> have{"a/records-1.json"};
    const struct {
        std::string path;
        std::uint64_t size;
        bool wanted;
    } cases[] = {
        {"a/records-2.json", 10, true},
        {"a/records-1.json", 10, false},
        {"a/.records-3.json.tmp", 10, false},
        {"a/records-3.json.part", 10, false},
        {"a/records-3.sync-conflict-x.json", 10, false},
        {".stversions/records-3.json", 10, false},
        {"a/big.json", kLargestSyncFile, true},
        {"a/huge.json", kLargestSyncFile + 1, false},
        {"loose-file", 10, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wanted_for_reading(c.path, c.size, have), c.wanted) << c.path;
    }
}

TEST(SyncPaths, TheTemporaryNameIsHiddenBesideTheFile) {
    // The temporary file stays in the same folder, with a leading dot and a .tmp suffix, and is
    // itself known as a leftover.
    EXPECT_EQ(temporary_sync_name("dev/records-1.json"), "dev/.records-1.json.tmp");
    EXPECT_TRUE(is_sync_leftover(".records-1.json.tmp"));
}

TEST(SyncEvent, DispatchesTheReasonOnTheWindow) {
    EXPECT_EQ(sync_event_script("changed"),
              "window.dispatchEvent(new CustomEvent(\"vorla-sync\", {detail: {reason: "
              "\"changed\"}}));");
}

TEST(ChangeCoalescer, TellsOnceABurstAndNeverWhileQuiet) {
    FakeClock clock{0};
    int told = 0;
    ChangeCoalescer coalescer{clock, [&told] { ++told; }};
    clock.pass(milliseconds{10000});
    // Ten quiet seconds start no timer.
    EXPECT_EQ(clock.timers_started, 0); // no timer while nothing changes

    // A burst of changes over 250 ms: one call, 300 ms after the first.
    for (int i = 0; i < 6; ++i) {
        coalescer.poke();
        // Six pokes 50 ms apart, then 49 ms: 299 ms since the first, one short of the call.
        clock.pass(milliseconds{i < 5 ? 50 : 49});
    }
    EXPECT_EQ(told, 0);
    clock.pass(milliseconds{1});
    EXPECT_EQ(told, 1);
    // Later pokes in the burst reuse the first timer instead of starting their own.
    EXPECT_EQ(clock.timers_started, 1);
    EXPECT_FALSE(clock.timer_due().has_value());

    // A change after the call starts the next burst.
    coalescer.poke();
    // A poke after the call waits one full burst and calls again.
    clock.pass(ChangeCoalescer::kBurst);
    EXPECT_EQ(told, 2);

    // A burst given up before its end tells nothing.
    coalescer.poke();
    // Cancelling the running burst drops its call and leaves no timer due.
    coalescer.cancel();
    clock.pass(milliseconds{1000});
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(clock.timer_due().has_value());
}

} // namespace
} // namespace vorla
