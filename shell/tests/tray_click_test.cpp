/*
 * Tests how a tray event decides where the popup window goes. Only a left-button release acts: it
 * hides a shown popup, or places, shows and focuses a hidden one. Placement centres the popup
 * under the icon and clamps it to the monitor that holds the click, converting logical icon
 * rectangles to physical ones first; on an edge-anchored desktop the popup is anchored to an
 * output instead. IconMemory keeps the last screen point, which menu and notification requests
 * reuse when the pointer gives no usable place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tray/click.hpp"
#include "fake_windows.hpp"

namespace vorla {
namespace {

using testing::FakeWindows;
using Calls = std::vector<std::string>;

// A tray event whose icon is a zero-sized physical rectangle at x,y, so the icon's centre is the
// point itself.
TrayEvent event(TrayEventKind kind, MouseButton button, ButtonState state, double x = 1200,
                double y = 5) {
    return {
        .kind = kind, .button = button, .state = state, .icon = {x, y, 0, 0, RectUnits::Physical}};
}

TrayEvent left_release(double x = 1200, double y = 5) {
    return event(TrayEventKind::Click, MouseButton::Left, ButtonState::Up, x, y);
}

// Each ignored event is tried with the popup hidden and again with it visible, and neither try
// calls any window.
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
        IconMemory memory;
        handle_tray_event(windows, memory, e);
        EXPECT_TRUE(windows.calls.empty());
        windows.visible = {"popup"};
        handle_tray_event(windows, memory, e);
        EXPECT_TRUE(windows.calls.empty());
    }
}

TEST(TrayClick, ReleasesToggleThePopupPlacedUnderTheIcon) {
    FakeWindows windows;
    IconMemory memory;
    handle_tray_event(windows, memory, left_release());
    // y is the icon's 5 plus a gap of 4; x is 952 instead of the centred 1040 because the popup is
    // held inside the monitor's right edge.
    EXPECT_EQ(windows.calls, (Calls{"position popup 952,9", "show popup", "focus popup"}));
    windows.calls.clear();
    // The popup is visible now, so the same release hides it.
    handle_tray_event(windows, memory, left_release());
    EXPECT_EQ(windows.calls, Calls{"hide popup"});
    // Focus loss hid it meanwhile: the next release shows it again.
    windows.calls.clear();
    handle_tray_event(windows, memory, left_release(100, 30));
    // Centred would be 100 - 160 = -60, so the popup is held 8 from the left edge; 34 is 30 plus
    // the gap.
    EXPECT_EQ(windows.calls, (Calls{"position popup 8,34", "show popup", "focus popup"}));
}

TEST(TrayClick, DestroyedPopupMeansNothingHappens) {
    FakeWindows windows;
    IconMemory memory;
    windows.existing = {"main"};
    handle_tray_event(windows, memory, left_release());
    // With no popup window nothing is placed or shown, and main is not touched.
    EXPECT_TRUE(windows.calls.empty());
}

// Every step fails for the popup, yet each is still tried in order.
TEST(TrayClick, FailingStepsDoNotStopTheLaterOnes) {
    FakeWindows windows;
    IconMemory memory;
    windows.failing = {"popup"};
    handle_tray_event(windows, memory, left_release());
    EXPECT_EQ(windows.calls, (Calls{"position popup 952,9", "show popup", "focus popup"}));
}

TEST(TrayClick, UnreadableQueriesFallBack) {
    FakeWindows windows;
    IconMemory memory;
    windows.scale = std::nullopt;
    windows.size = std::nullopt;
    windows.own_monitor = std::nullopt;
    windows.monitors.clear();
    handle_tray_event(windows, memory, left_release());
    // 1040 is 1200 minus half of 320.
    EXPECT_EQ(windows.calls.front(), "position popup 1040,9"); // 320 wide, no clamping
}

TEST(TrayClick, ClampsToTheMonitorOfTheClickNotWherePopupWasLast) {
    const MonitorArea left{0, 0, 1280, 800};
    const MonitorArea right{1280, 0, 1920, 1080};
    FakeWindows windows;
    IconMemory memory;
    windows.own_monitor = left;
    windows.monitors = {left, right};
    // The click at 3190 is on the right monitor, 1280 to 3200: the centred 3030 is pulled back to
    // 3200 - 8 - 320 = 2872, though the popup's own monitor is the left one.
    handle_tray_event(windows, memory, left_release(3190, 10));
    EXPECT_EQ(windows.calls.front(), "position popup 2872,14");

    // A point no monitor shows falls back to the popup's own monitor.
    FakeWindows outside;
    outside.monitors = {left};
    handle_tray_event(outside, memory, left_release(5000, 10));
    // 5000 lies on no monitor, so the popup's own monitor bounds it, giving 952 again.
    EXPECT_EQ(outside.calls.front(), "position popup 952,14");
}

TEST(TrayClick, LogicalIconIsFoundOnItsPhysicalMonitor) {
    const MonitorArea left{0, 0, 2560, 1600};
    const MonitorArea right{2560, 0, 2560, 1600};
    FakeWindows windows;
    IconMemory memory;
    // At scale 2 the 640-wide physical popup is 320 logical, and margins and gaps double.
    windows.scale = 2.0;
    windows.size = PhysicalSize{640, 800};
    windows.own_monitor = left;
    windows.monitors = {left, right};
    TrayEvent click = left_release();
    click.icon = {1300, 0, 10, 10, RectUnits::Logical}; // physical centre 2610
    handle_tray_event(windows, memory, click);
    // The centre 2610 lies on the right monitor; 2610 - 320 = 2290 falls left of it, so x is
    // pulled to 2560 + 16. y is the icon's bottom, 10 logical or 20 physical, plus a gap of 8.
    EXPECT_EQ(windows.calls.front(), "position popup 2576,28");
}

// sway with a bar at the top of the second output: the popup is a layer
// surface, and the host's point lies inside its own icon widget.
FakeWindows anchored_desktop() {
    FakeWindows windows;
    windows.edge_anchored = true;
    windows.monitors = {{0, 0, 1600, 1000}, {1600, 0, 1600, 1000}};
    // The second output's work area starts 30 rows down, below the bar.
    windows.work_areas = {{0, 0, 1600, 1000}, {1600, 30, 1600, 970}};
    return windows;
}

TEST(TrayClick, AnchoredPopupGoesBesideTheIconByEitherRoute) {
    FakeWindows windows = anchored_desktop();
    IconMemory memory;
    TrayEvent widget_point = left_release(9, 15);
    // Marks the point as relative to the icon widget instead of the screen.
    widget_point.screen_point = false;
    handle_tray_event(windows, memory, widget_point);
    // Without a screen point the popup is anchored to the top right of output 1, where the bar is,
    // 4 below the top and 8 from the right.
    EXPECT_EQ(windows.calls,
              (Calls{"anchor popup output 1 top 4 right 8", "show popup", "focus popup"}));
    EXPECT_EQ(memory.last, std::nullopt) << "a widget point is not remembered";

    // A host that sends screen points: centred on the icon, and remembered
    // for the menu, which gives no point (the pointer is not asked).
    windows.visible.clear();
    windows.calls.clear();
    windows.pointer_at = PhysicalPoint{0, 0};
    // 2400 is 800 into output 1; centring a 320-wide popup there gives a left offset of 640.
    handle_tray_event(windows, memory, left_release(2400, 15));
    ASSERT_EQ(memory.last, (PhysicalPoint{2400, 15}));
    // The menu reuses the remembered point instead of the pointer at 0,0, so the same anchoring
    // repeats.
    show_popup_from_menu(windows, memory);
    EXPECT_EQ(windows.calls,
              (Calls{"anchor popup output 1 top 4 left 640", "show popup", "focus popup",
                     "anchor popup output 1 top 4 left 640", "show popup", "focus popup"}));
}

TEST(TrayClick, PlacedPopupWithoutATrustworthyPointGoesToTheTrayCorner) {
    FakeWindows windows;
    IconMemory memory;
    // Without a screen point a placed popup goes to the tray corner of the work area, 8 from its
    // right edge.
    windows.monitors = {{0, 0, 1280, 800}};
    windows.work_areas = {{0, 0, 1280, 770}}; // a bottom panel
    TrayEvent widget_point = left_release(9, 15);
    widget_point.screen_point = false;
    handle_tray_event(windows, memory, widget_point);
    EXPECT_EQ(windows.calls.front(), "position popup 952,365"); // opened above the corner

    // The menu where the pointer cannot be read: the last screen point.
    windows.calls.clear();
    // A screen-point release near the bottom edge: it is remembered, and the popup opens above it.
    handle_tray_event(windows, memory, left_release(600, 785));
    windows.calls.clear();
    windows.pointer_at = std::nullopt;
    show_popup_from_menu(windows, memory);
    // x is 600 - 160 = 440, taken from the remembered point because the pointer cannot be read.
    EXPECT_EQ(windows.calls.front(), "position popup 440,381");

    // From a notification the pointer is on the notification, never the icon.
    windows.calls.clear();
    windows.pointer_at = PhysicalPoint{1200, 40};
    // show_popup_at_icon ignores the pointer and uses only IconMemory.
    show_popup_at_icon(windows, memory);
    EXPECT_EQ(windows.calls.front(), "position popup 440,381");
    windows.calls.clear();
    // An empty memory falls back to the tray corner.
    show_popup_at_icon(windows, IconMemory{});
    EXPECT_EQ(windows.calls.front(), "position popup 952,365");
}

} // namespace
} // namespace vorla
