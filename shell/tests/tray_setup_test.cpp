#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_windows.hpp"
#include "fakes.hpp"
#include "tray/setup.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using Calls = std::vector<std::string>;

struct Harness {
    FakeWindows windows;
    FakeTrays trays;
    FakeLoop loop;
    std::vector<int> terminated;
    bool image_decodes = true;
    std::function<std::optional<RgbaImage>()> tray_image = [this]() -> std::optional<RgbaImage> {
        if (!image_decodes) return std::nullopt;
        return RgbaImage{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    };
    ShellOperations operations{windows, loop, [this](int code) { terminated.push_back(code); }};

    std::optional<std::string> set_up() {
        return set_up_tray(TraySetupDeps{trays, windows, operations, tray_image});
    }
    TrayItemOptions& item() { return trays.created.at(0); }
};

TEST(TraySetup, CreatesMainTrayWithImageAndTwoItemMenuForTheRightButton) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    ASSERT_EQ(h.trays.created.size(), 1U);
    const TrayItemOptions& item = h.item();
    EXPECT_EQ(item.id, "main-tray");
    EXPECT_FALSE(item.menu_on_left_click);
    ASSERT_TRUE(item.image.has_value());
    EXPECT_EQ(item.image->width, 64);
    ASSERT_EQ(item.menu.size(), 2U);
    EXPECT_EQ(item.menu[0].id, "open");
    EXPECT_EQ(item.menu[0].label, "Open Vorla");
    EXPECT_EQ(item.menu[1].id, "quit");
    EXPECT_EQ(item.menu[1].label, "Quit");
    EXPECT_TRUE(item.menu[0].enabled && item.menu[1].enabled);
    EXPECT_TRUE(h.windows.calls.empty()) << "setting up touches no window";
}

TEST(TraySetup, UndecodableImageLeavesTheItemWithoutOne) {
    Harness h;
    h.image_decodes = false;
    EXPECT_EQ(h.set_up(), std::nullopt);
    ASSERT_EQ(h.trays.created.size(), 1U);
    EXPECT_FALSE(h.item().image.has_value());
}

TEST(TraySetup, ItemThatCannotBeCreatedEndsStartUpWithTheReason) {
    Harness h;
    h.trays.refuse = "no session bus";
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
    EXPECT_EQ(h.windows.calls, (Calls{"hide popup", "show main", "focus main"}));
    EXPECT_TRUE(h.loop.exits.empty());
}

TEST(TraySetup, QuitEndsTheLoopWithZeroOrTerminates) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.item().on_menu("quit");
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
    for (const char* id : {"Open", "quit ", "", "close"}) h.item().on_menu(id);
    EXPECT_TRUE(h.windows.calls.empty());
    EXPECT_TRUE(h.loop.exits.empty());
    EXPECT_TRUE(h.terminated.empty());
}

TEST(TraySetup, OpenStillShowsMainWhenThePopupIsGone) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.windows.existing = {"main"};
    h.item().on_event(TrayEvent{}); // a left release: nothing to show
    h.item().on_menu("open");
    EXPECT_EQ(h.windows.visible, (std::set<std::string, std::less<>>{"main"}));
}

TEST(TraySetup, TrayEventsReachTheClickHandler) {
    Harness h;
    ASSERT_EQ(h.set_up(), std::nullopt);
    h.item().on_event(TrayEvent{.kind = TrayEventKind::Click,
                                .button = MouseButton::Left,
                                .state = ButtonState::Up,
                                .icon = {640, 24, 0, 0, RectUnits::Physical}});
    EXPECT_EQ(h.windows.calls, (Calls{"position popup 480,28", "show popup", "focus popup"}));
}

} // namespace
} // namespace vorla
