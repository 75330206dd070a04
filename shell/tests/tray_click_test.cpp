#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_windows.hpp"
#include "tray/click.hpp"

namespace vorla {
namespace {

using testing::FakeWindows;
using Calls = std::vector<std::string>;

TrayEvent event(TrayEventKind kind, MouseButton button, ButtonState state, double x = 1200,
                double y = 5) {
    return {
        .kind = kind, .button = button, .state = state, .icon = {x, y, 0, 0, RectUnits::Physical}};
}

TrayEvent left_release(double x = 1200, double y = 5) {
    return event(TrayEventKind::Click, MouseButton::Left, ButtonState::Up, x, y);
}

TEST(TrayClick, OnlyALeftReleaseActs) {
    const TrayEvent ignored[] = {
        event(TrayEventKind::Click, MouseButton::Left, ButtonState::Down),
        event(TrayEventKind::DoubleClick, MouseButton::Left, ButtonState::Up),
        event(TrayEventKind::Click, MouseButton::Right, ButtonState::Up),
        event(TrayEventKind::Click, MouseButton::Middle, ButtonState::Up),
        event(TrayEventKind::Enter, MouseButton::Left, ButtonState::Up),
        event(TrayEventKind::Move, MouseButton::Left, ButtonState::Up),
        event(TrayEventKind::Leave, MouseButton::Left, ButtonState::Up),
    };
    for (const auto& e : ignored) {
        FakeWindows windows;
        handle_tray_event(windows, e);
        EXPECT_TRUE(windows.calls.empty());
        windows.visible = {"popup"};
        handle_tray_event(windows, e);
        EXPECT_TRUE(windows.calls.empty());
    }
}

TEST(TrayClick, ReleasesToggleThePopupPlacedUnderTheIcon) {
    FakeWindows windows;
    handle_tray_event(windows, left_release());
    EXPECT_EQ(windows.calls, (Calls{"position popup 952,9", "show popup", "focus popup"}));
    windows.calls.clear();
    handle_tray_event(windows, left_release());
    EXPECT_EQ(windows.calls, Calls{"hide popup"});
    // Focus loss hid it meanwhile: the next release shows it again.
    windows.calls.clear();
    handle_tray_event(windows, left_release(100, 30));
    EXPECT_EQ(windows.calls, (Calls{"position popup 8,34", "show popup", "focus popup"}));
}

TEST(TrayClick, DestroyedPopupMeansNothingHappens) {
    FakeWindows windows;
    windows.existing = {"main"};
    handle_tray_event(windows, left_release());
    EXPECT_TRUE(windows.calls.empty());
}

TEST(TrayClick, FailingStepsDoNotStopTheLaterOnes) {
    FakeWindows windows;
    windows.failing = {"popup"};
    handle_tray_event(windows, left_release());
    EXPECT_EQ(windows.calls, (Calls{"position popup 952,9", "show popup", "focus popup"}));
}

TEST(TrayClick, UnreadableQueriesFallBack) {
    FakeWindows windows;
    windows.scale = std::nullopt;
    windows.size = std::nullopt;
    windows.own_monitor = std::nullopt;
    windows.monitors.clear();
    handle_tray_event(windows, left_release());
    EXPECT_EQ(windows.calls.front(), "position popup 1040,9"); // 320 wide, no clamping
}

TEST(TrayClick, ClampsToTheMonitorOfTheClickNotWherePopupWasLast) {
    const MonitorArea left{0, 0, 1280, 800};
    const MonitorArea right{1280, 0, 1920, 1080};
    FakeWindows windows;
    windows.own_monitor = left;
    windows.monitors = {left, right};
    handle_tray_event(windows, left_release(3190, 10));
    EXPECT_EQ(windows.calls.front(), "position popup 2872,14");

    // A point no monitor shows falls back to the popup's own monitor.
    FakeWindows outside;
    outside.monitors = {left};
    handle_tray_event(outside, left_release(5000, 10));
    EXPECT_EQ(outside.calls.front(), "position popup 952,14");
}

TEST(TrayClick, LogicalIconIsFoundOnItsPhysicalMonitor) {
    const MonitorArea left{0, 0, 2560, 1600};
    const MonitorArea right{2560, 0, 2560, 1600};
    FakeWindows windows;
    windows.scale = 2.0;
    windows.size = PhysicalSize{640, 800};
    windows.own_monitor = left;
    windows.monitors = {left, right};
    TrayEvent click = left_release();
    click.icon = {1300, 0, 10, 10, RectUnits::Logical}; // physical centre 2610
    handle_tray_event(windows, click);
    EXPECT_EQ(windows.calls.front(), "position popup 2576,28");
}

} // namespace
} // namespace vorla
