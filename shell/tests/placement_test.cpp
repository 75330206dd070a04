/*
 * Tests place_popup, which turns an icon rectangle or click point, a scale factor, the popup width
 * and height, and an optional monitor into the popup's top-left screen position. It also tests
 * to_screen_coordinate, which rounds a double to a 32-bit coordinate. The table builds each case
 * from a default click with `with` and checks x and y separately. Worked numbers show an 8 px side
 * margin and a 4 px gap at scale 1, both scaled with the scale factor, with the popup opening
 * above the icon when there is no room below.
 */
#include "core/tray/placement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vorla {
namespace {

// Edge values for the saturation and NaN cases below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Two monitors with the same shape, one at twice the pixel density, for the scale 2 cases.
constexpr MonitorArea kScreen{0, 0, 1280, 800};
constexpr MonitorArea kHiDpi{0, 0, 2560, 1600};

// A click at a point (an icon of no size) on a 1280-wide monitor at scale 1
// with the 320 px popup, unless the case says otherwise.
PlacementInput click(double x, double y) {
    // No popup_height is set here. The bottom-of-screen cases show the height then used is 400:
    // 790 - 4 - 400 = 386.
    return {.scale_factor = 1.0,
            .icon = {x, y, 0, 0, RectUnits::Physical},
            .popup_width = 320.0,
            .monitor = kScreen};
}

// `input` is taken by value, so each case changes its own copy and the base click stays unchanged.
PlacementInput with(PlacementInput input, auto change) {
    change(input);
    return input;
}

// Only the position is set, because the table compares only x and y.
PlacementDecision at(std::int32_t x, std::int32_t y) { return {.position = {x, y}}; }

struct Case {
    const char* name;
    PlacementInput input;
    PlacementDecision expected;
};

TEST(Placement, Table) {
    // For the first cases: 640 - 320 / 2 = 480 and 24 + 4 = 28. Near the right edge, 1280 - 8 -
    // 320 = 952. Near the left edge, 100 - 160 = -60 is raised to the margin, 8.
    const Case cases[] = {
        {"centred under the click, gap below", click(640, 24), at(480, 28)},
        {"near the right edge: right edge 8 inside", click(1200, 5), at(952, 9)},
        {"near the left edge: left edge 8 inside", click(100, 30), at(8, 34)},
        {"centred under a sized icon, gap below its bottom",
         with(click(0, 0),
              [](auto& i) {
                  // The icon's centre is 612, so 612 - 160 = 452, and its bottom 24 plus the 4 px
                  // gap gives 28.
                  i.icon = {600, 0, 24, 24, RectUnits::Physical};
              }),
         at(452, 28)},
        {"tray at the bottom: the popup opens above the click", click(640, 790), at(480, 386)},
        {"a sized icon at the bottom: the gap above its top",
         with(click(0, 0),
              [](auto& i) {
                  i.icon = {600, 776, 24, 24, RectUnits::Physical};
                  // Below would end at 800 + 4 + 400, past the 800 px screen, so the popup opens
                  // above the icon top: 776 - 4 - 400 = 372.
                  i.popup_height = 400.0;
              }),
         at(452, 372)},
        {"too tall for the screen with the icon on top: stays below",
         with(click(640, 6), [](auto& i) { i.popup_height = 900.0; }), at(480, 10)},
        {"no room above either: kept at the monitor's top",
         with(click(640, 300),
              [](auto& i) {
                  // On a 500 px monitor, below ends at 704 and above starts at 300 - 4 - 400 =
                  // -104, so y is held at the monitor's top, 0.
                  i.monitor = MonitorArea{0, 0, 1280, 500};
              }),
         at(480, 0)},
        {"no monitor: below the click, whatever the height",
         with(click(640, 790), [](auto& i) { i.monitor = std::nullopt; }), at(480, 794)},
        {"monitor narrower than popup and margins: left margin",
         with(click(290, 0),
              [](auto& i) {
                  // The right limit 300 - 8 - 320 = -28 is left of the 8 px left margin, so the
                  // left margin wins.
                  i.monitor = MonitorArea{0, 0, 300, 800};
              }),
         at(8, 4)},
        {"second monitor: its own left edge",
         with(click(1290, 10),
              [](auto& i) {
                  // 1290 - 160 = 1130 is left of 1280 + 8, so x becomes 1288.
                  i.monitor = MonitorArea{1280, 0, 1920, 1080};
              }),
         at(1288, 14)},
        {"second monitor: its own right edge",
         with(click(3190, 10),
              [](auto& i) {
                  // 3190 - 160 = 3030 passes the right limit 1280 + 1920 - 8 - 320 = 2872.
                  i.monitor = MonitorArea{1280, 0, 1920, 1080};
              }),
         at(2872, 14)},
        {"scale 2: margins 16 and gap 8 physical px",
         with(click(0, 0),
              [](auto& i) {
                  // The icon's centre 2520 minus half of 640 gives 2200, held at 2560 - 16 - 640 =
                  // 1904. The icon bottom 40 plus the 8 px gap gives 48.
                  i.scale_factor = 2.0;
                  i.popup_width = 640.0;
                  i.monitor = kHiDpi;
                  i.icon = {2500, 0, 40, 40, RectUnits::Physical};
              }),
         at(1904, 48)},
        {"scale 2: logical icon rectangle is doubled first",
         with(click(0, 0),
              [](auto& i) {
                  // At scale 2, the logical rectangle {1250, 0, 20, 20} doubles to {2500, 0, 40,
                  // 40}, the same as the case above.
                  i.scale_factor = 2.0;
                  i.popup_width = 640.0;
                  i.monitor = kHiDpi;
                  i.icon = {1250, 0, 20, 20, RectUnits::Logical};
              }),
         at(1904, 48)},
        {"scale 1.5: logical icon, fractional margins and gap",
         with(click(0, 0),
              [](auto& i) {
                  // The logical icon becomes {600, 15, 24, 24}. Then 612 - 240 = 372, and 15 + 24
                  // + 6 = 45 with the 4 px gap scaled to 6.
                  i.scale_factor = 1.5;
                  i.popup_width = 480.0;
                  i.monitor = MonitorArea{0, 0, 1920, 1080};
                  i.icon = {400, 10, 16, 16, RectUnits::Logical};
              }),
         at(372, 45)},
        {"scale 1.5 at the left edge: margin 12",
         with(click(0, 0),
              [](auto& i) {
                  // 0 - 240 is raised to a 12 px margin (8 × 1.5), and y is 0 + 6.
                  i.scale_factor = 1.5;
                  i.popup_width = 480.0;
                  i.monitor = MonitorArea{0, 0, 1920, 1080};
              }),
         at(12, 6)},
        {"no monitor: no clamping at all",
         with(click(10, 5), [](auto& i) { i.monitor = std::nullopt; }), at(-150, 9)},
        {"unreadable scale and width: 1.0 and 320",
         with(click(1200, 5),
              [](auto& i) {
                  // With no scale, the scale is taken as 1.0 and logical equals physical, so the
                  // result matches the right-edge case: 952, 9.
                  i.scale_factor = std::nullopt;
                  i.popup_width = std::nullopt;
                  i.icon.units = RectUnits::Logical;
              }),
         at(952, 9)},
        {"unreadable width with a real scale keeps the scale",
         with(click(0, 0),
              [](auto& i) {
                  // The scale of 2 is kept: the 8 px gap (4 × 2) gives y = 8, and x is held at the
                  // 16 px margin.
                  i.scale_factor = 2.0;
                  i.popup_width = std::nullopt;
                  i.monitor = kHiDpi;
              }),
         at(16, 8)},
        {"NaN x becomes 0, even with a monitor", click(kNaN, 5), at(0, 9)},
        {"NaN y becomes 0", click(640, kNaN), at(480, 0)},
        {"beyond 32 bits saturates",
         with(click(1e10, 3e9), [](auto& i) { i.monitor = std::nullopt; }), at(kMax, kMax)},
        {"below 32 bits saturates",
         with(click(-1e12, -kInf), [](auto& i) { i.monitor = std::nullopt; }), at(kMin, kMin)},
        {"halves round away from zero (negative)",
         with(click(0, -8.5),
              [](auto& i) {
                  // With a width of 321, x is 0 - 160.5 = -160.5, which rounds to -161, and y is
                  // -8.5 + 4 = -4.5, which rounds to -5.
                  i.monitor = std::nullopt;
                  i.popup_width = 321.0;
              }),
         at(-161, -5)},
        {"halves round away from zero (positive)",
         with(click(321, 0.5),
              [](auto& i) {
                  // 321 - 160.5 = 160.5 rounds to 161, and 0.5 + 4 = 4.5 rounds to 5.
                  i.monitor = std::nullopt;
                  i.popup_width = 321.0;
              }),
         at(161, 5)},
    };
    // Each axis is compared on its own and tagged with the case name, so a failure shows which
    // case and which axis.
    for (const auto& c : cases) {
        const PlacementDecision got = place_popup(c.input);
        EXPECT_EQ(got.position.x, c.expected.position.x) << c.name;
        EXPECT_EQ(got.position.y, c.expected.position.y) << c.name;
    }
}

// Halves round away from zero and values outside int32 saturate: 2147483646.5 rounds up to kMax,
// and below -2147483648 stays kMin. NaN gives 0.
TEST(Placement, ScreenCoordinatesRoundAndSaturateAt32Bits) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-0.4, 0},
        {2147483646.5, kMax},
        {2147483647.0, kMax},
        {2147483647.6, kMax},
        {-2147483647.5, kMin},
        {-2147483648.0, kMin},
        {-2147483649.0, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_screen_coordinate(c.value), c.expected) << c.value;
    }
}

} // namespace
} // namespace vorla
