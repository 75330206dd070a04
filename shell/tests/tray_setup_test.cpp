/*
 * Tests set_up_tray, which creates the main tray item with its image and menu and wires its clicks
 * and menu entries to window, loop and autostart operations. The harness passes fakes for trays,
 * windows, the event loop and login start, plus an IconMemory shared with show_today, so a
 * placement made by a tray click can be reused later. Menu entries are matched by exact id: today
 * shows the popup at the pointer, open brings the main window forward, start-at-login flips the
 * autostart entry and quit ends the loop or terminates.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/tray/menu.hpp"
#include "core/tray/setup.hpp"
#include "fake_windows.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using Calls = std::vector<std::string>;

// A left release on an icon at 640,24: the popup goes at 480,28 under it.
constexpr TrayEvent kLeftReleaseAt640x24{.kind = TrayEventKind::Click,
                                         .button = MouseButton::Left,
                                         .state = ButtonState::Up,
                                         .icon = {640, 24, 0, 0, RectUnits::Physical}};

// Holds every fake set_up_tray needs; its lambdas reach the fields through this, so a test may
// change image_decodes or the loop's state before calling set_up.
struct Harness {
    FakeWindows windows;
    FakeTrays trays;
    FakeLoop loop;
    FakeLoginStart login;
    std::vector<int> terminated;
    bool image_decodes = true;
    // Returns a blank 64 by 64 image at four bytes per pixel, or nothing while image_decodes is
    // false, read at call time.
    std::function<std::optional<RgbaImage>()> tray_image = [this]() -> std::optional<RgbaImage> {
        if (!image_decodes) return std::nullopt;
        return RgbaImage{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    };
    // The terminate callback records exit codes instead of ending the process.
    ShellOperations operations{windows, loop, [this](int code) { terminated.push_back(code); }};
    // Shared so that set_up_tray and direct show_today calls see the same remembered point.
    std::shared_ptr<IconMemory> memory = std::make_shared<IconMemory>();

    std::optional<std::string> set_up() {
        return set_up_tray(TraySetupDeps{trays, windows, operations, tray_image, login, memory});
    }
    // The first created tray item; at throws if set_up created none.
    TrayItemOptions& item() { return trays.created.at(0); }
};

TEST(TraySetup, CreatesMainTrayWithImageAndItsMenuForTheRightButton) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    ASSERT_EQ(h.trays.created.size(), 1U);
    const TrayItemOptions& item = h.item();
    EXPECT_EQ(item.id, "main-tray");
    // The menu opens on the right button only, leaving the left one to the click handler.
    EXPECT_FALSE(item.menu_on_left_click);
    ASSERT_TRUE(item.image.has_value());
    EXPECT_EQ(item.image->width, 64);
    // "Start at login" sits between separators, away from the two actions.
    using Kind = TrayMenuKind;
    const std::vector<std::tuple<std::string, std::string, Kind>> expected{
        {"today", "Today's Tasks", Kind::Action},
        {"open", "Open Vorla", Kind::Action},
        {"", "", Kind::Separator},
        {"start-at-login", "Start at login", Kind::Check},
        {"", "", Kind::Separator},
        {"quit", "Quit", Kind::Action}};
    std::vector<std::tuple<std::string, std::string, Kind>> actual;
    // Every entry must be enabled; separators carry an empty id and label.
    for (const TrayMenuItem& entry : item.menu) {
        actual.emplace_back(entry.id, entry.label, entry.kind);
        EXPECT_TRUE(entry.enabled);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(h.windows.calls.empty()) << "setting up touches no window";
}

TEST(TraySetup, TodaysTasksShowsThePopupAtThePointerAsAClickThere) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.windows.pointer_at = PhysicalPoint{1200, 5};
    h.item().on_menu("today");
    // The menu places the popup as a click at the pointer would: 952,9, as for an icon at 1200,5.
    EXPECT_EQ(h.windows.calls, (Calls{"position popup 952,9", "show popup", "focus popup"}));

    // Shown already (the menu took no focus from it): it stays, placed anew.
    h.windows.calls.clear();
    h.windows.pointer_at = PhysicalPoint{100, 30};
    h.item().on_menu("today");
    // Not hidden: a menu entry shows an already visible popup again, placed at the new pointer.
    EXPECT_EQ(h.windows.calls, (Calls{"position popup 8,34", "show popup", "focus popup"}));

    Harness unknown;
    ASSERT_EQ(unknown.set_up(), std::nullopt);
    unknown.windows.pointer_at = std::nullopt; // and no click before: the panel's tray corner
    unknown.item().on_menu("today");
    // With no pointer and no remembered click, the panel's tray corner is used.
    EXPECT_EQ(unknown.windows.calls, (Calls{"position popup 952,4", "show popup", "focus popup"}));

    Harness gone;
    ASSERT_EQ(gone.set_up(), std::nullopt);
    // Only main exists, so today shows nothing and does not fall back to main.
    gone.windows.existing = {"main"};
    gone.item().on_menu("today");
    EXPECT_TRUE(gone.windows.visible.empty());
}

TEST(TraySetup, StartAtLoginShowsAndFlipsTheAutostartEntry) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    // Entry 3 is start-at-login in the order checked above; checked is a function that reads the
    // autostart state each time it is called, not a stored flag.
    const TrayMenuItem& check = h.item().menu.at(3);
    ASSERT_TRUE(check.checked);
    EXPECT_FALSE(check.checked());
    h.login.on = true; // the entry appeared by other means: the mark follows it
    EXPECT_TRUE(check.checked());

    // Each selection writes the opposite of the current state.
    h.item().on_menu("start-at-login");
    EXPECT_FALSE(h.login.on);
    EXPECT_FALSE(check.checked());
    h.item().on_menu("start-at-login");
    EXPECT_TRUE(check.checked());
    EXPECT_EQ(h.login.writes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(h.windows.calls.empty());
    EXPECT_TRUE(h.loop.exits.empty());

    // A write that fails leaves the mark on what is really there.
    h.login.refuse = true;
    h.item().on_menu("start-at-login");
    EXPECT_TRUE(check.checked());
}

TEST(TraySetup, UndecodableImageLeavesTheItemWithoutOne) {
    Harness h;
    h.image_decodes = false;
    // An image that does not decode is not a failure: the item is created without one.
    EXPECT_EQ(h.set_up(), std::nullopt);
    ASSERT_EQ(h.trays.created.size(), 1U);
    EXPECT_FALSE(h.item().image.has_value());
}

TEST(TraySetup, ItemThatCannotBeCreatedEndsStartUpWithTheReason) {
    Harness h;
    h.trays.refuse = "no session bus";
    // The returned reason carries the fake's message and says it was the tray that failed.
    const auto failure = h.set_up();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("no session bus"), std::string::npos);
    EXPECT_NE(failure->find("tray"), std::string::npos);
}

TEST(TraySetup, OpenHidesPopupAndBringsMainForward) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.windows.visible = {"popup"};
    h.item().on_menu("open");
    // Open hides the popup before showing and focusing main.
    EXPECT_EQ(h.windows.calls, (Calls{"hide popup", "show main", "focus main"}));
    EXPECT_TRUE(h.loop.exits.empty());
}

TEST(TraySetup, QuitEndsTheLoopWithZeroOrTerminates) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.item().on_menu("quit");
    // With the loop running, quit asks it to exit with 0; with it stopped, the process is
    // terminated with 0 instead.
    EXPECT_EQ(h.loop.exits, std::vector<int>{0});

    Harness stopped;
    stopped.loop.running = false;
    ASSERT_EQ(stopped.set_up(), std::nullopt);
    stopped.item().on_menu("quit");
    EXPECT_EQ(stopped.terminated, std::vector<int>{0});
}

TEST(TraySetup, OtherMenuIdsDoNothing) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    // Ids are compared exactly: other case, a trailing space, empty and unknown ids all do
    // nothing.
    for (const char* id : {"Open", "quit ", "", "close"}) h.item().on_menu(id);
    EXPECT_TRUE(h.windows.calls.empty());
    EXPECT_TRUE(h.loop.exits.empty());
    EXPECT_TRUE(h.terminated.empty());
}

TEST(TraySetup, OpenStillShowsMainWhenThePopupIsGone) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.windows.existing = {"main"};
    // The click finds no popup, and open must still work afterwards.
    h.item().on_event(TrayEvent{}); // a left release: nothing to show
    h.item().on_menu("open");
    EXPECT_EQ(h.windows.visible, (std::set<std::string, std::less<>>{"main"}));
}

TEST(TraySetup, TrayEventsReachTheClickHandler) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.item().on_event(kLeftReleaseAt640x24);
    // 640 - 160 gives 480 and 24 + 4 gives 28.
    EXPECT_EQ(h.windows.calls, (Calls{"position popup 480,28", "show popup", "focus popup"}));
}

TEST(TraySetup, TodayFromElsewhereGoesWhereTheTrayLastPutThePopupOrToMain) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.item().on_event(kLeftReleaseAt640x24);
    h.windows.visible.clear();
    h.windows.calls.clear();
    h.windows.pointer_at = std::nullopt; // a key press says nothing of the icon
    // With true, show_today reuses the placement from the last tray click even though the pointer
    // cannot be read.
    show_today(h.operations, h.windows, *h.memory, true);
    EXPECT_EQ(h.windows.calls, (Calls{"position popup 480,28", "show popup", "focus popup"}));

    h.windows.calls.clear();
    // With false it hides the popup and brings main forward, as the open entry does.
    show_today(h.operations, h.windows, *h.memory, false);
    EXPECT_EQ(h.windows.calls, (Calls{"hide popup", "show main", "focus main"}));
}

} // namespace
} // namespace vorla
