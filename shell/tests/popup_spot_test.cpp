/*
 * Tests the popup's placement as an edge anchor with margins on one of several outputs.
 * anchor_popup picks the output and the edges from an optional icon point, each output's area,
 * work area, scale and optional panel edge, and the popup's size. trusted_icon_point decides
 * whether a point reported by the host is used or the last good one is kept. layout_to_physical
 * maps a logical layout point onto its output's pixels, and panel_corner gives the corner where a
 * bar's tray sits. The expected margins are in logical px.
 */
#include "core/tray/popup_spot.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vorla {
namespace {

// Each OutputArea pairs an output's full area with its work area. kTopBar's work area starts 30 px
// down, kBottomBar's ends 44 px above the bottom, and kLeftBar's starts 48 px in. kNoWorkArea
// reserves nothing, and kPlasmaNoWorkArea adds a scale and a bottom panel edge.
constexpr MonitorArea kOutput{0, 0, 1600, 1000};
constexpr MonitorArea kBesides{1600, 0, 1600, 1000};
constexpr OutputArea kTopBar{kOutput, {0, 30, 1600, 970}};
constexpr OutputArea kBottomBar{kOutput, {0, 0, 1600, 956}};
constexpr OutputArea kLeftBar{kOutput, {48, 0, 1552, 1000}};
constexpr OutputArea kNoWorkArea{kOutput, kOutput};
constexpr OutputArea kPlasmaNoWorkArea{kOutput, kOutput, 1.0, PanelEdge::Bottom};
constexpr OutputArea kBare{kBesides, kBesides};
constexpr OutputArea kSecondTopBar{kBesides, {1600, 30, 1600, 970}};
constexpr PhysicalSize kPopup{320, 400};

// Builds the expected anchor: 't', 'b' and 'l' set top, bottom and left, and any other letter sets
// right.
EdgeAnchor edges(std::size_t output, std::initializer_list<std::pair<char, int>> margins) {
    EdgeAnchor anchor{.output = output};
    for (const auto& [edge, margin] : margins) {
        switch (edge) {
            case 't':
                anchor.top = true, anchor.margin_top = margin;
                break;
            case 'b':
                anchor.bottom = true, anchor.margin_bottom = margin;
                break;
            case 'l':
                anchor.left = true, anchor.margin_left = margin;
                break;
            default:
                anchor.right = true, anchor.margin_right = margin;
                break;
        }
    }
    return anchor;
}

struct AnchorCase {
    const char* name;
    SpotInput input;
    EdgeAnchor expected;
};

// With an icon, the popup is centred on it along the bar and held 8 px inside the output: 800 -
// 160 = 640, and 1590 - 160 = 1430 is held at 1600 - 8 - 320 = 1272. On a left bar, 900 - 200 =
// 700 is held at 1000 - 8 - 400 = 592. With no work area, the margin from the nearest edge fits
// twice the icon's distance from it plus 4: 2 × 15 + 4 = 34, 2 × 20 + 4 = 44 and 2 × 10 + 4 = 24.
// That margin stops at 68, which is also used when nothing is known. At scale 2 the distances are
// halved first: 3000 / 2 - 160 = 1340, which is held at 1272.
TEST(PopupSpot, AnchorsBesideTheIconOnItsOutput) {
    const AnchorCase cases[] = {
        {"no icon: the tray end of a top bar",
         {std::nullopt, {kTopBar}, kPopup, 1.0},
         edges(0, {{'t', 4}, {'r', 8}})},
        {"no icon: the output that has the bar, not the first",
         {std::nullopt, {kNoWorkArea, kSecondTopBar}, kPopup, 1.0},
         edges(1, {{'t', 4}, {'r', 8}})},
        {"no icon: the bottom of a vertical bar",
         {std::nullopt, {kLeftBar}, kPopup, 1.0},
         edges(0, {{'l', 4}, {'b', 8}})},
        {"icon on a bottom bar: centred on it",
         {PhysicalPoint{800, 980}, {kBottomBar}, kPopup, 1.0},
         edges(0, {{'b', 4}, {'l', 640}})},
        {"icon near the right end: kept the margin inside",
         {PhysicalPoint{1590, 15}, {kTopBar}, kPopup, 1.0},
         edges(0, {{'t', 4}, {'l', 1272}})},
        {"icon on the second output: that output, margins from its left",
         {PhysicalPoint{2400, 15}, {kTopBar, kSecondTopBar}, kPopup, 1.0},
         edges(1, {{'t', 4}, {'l', 640}})},
        {"icon on a left bar: centred along it, kept inside",
         {PhysicalPoint{24, 900}, {kLeftBar}, kPopup, 1.0},
         edges(0, {{'l', 4}, {'t', 592}})},
        {"no work area told: the edge nearest a bottom icon, clear of the panel around it",
         {PhysicalPoint{1400, 985}, {kNoWorkArea}, kPopup, 1.0},
         edges(0, {{'b', 34}, {'l', 1240}})},
        {"no work area told: an icon at a top bar's far end is still on the top edge",
         {PhysicalPoint{1595, 20}, {kNoWorkArea}, kPopup, 1.0},
         edges(0, {{'t', 44}, {'l', 1272}})},
        {"no work area told: an icon mid-height by the right edge",
         {PhysicalPoint{1590, 500}, {kNoWorkArea}, kPopup, 1.0},
         edges(0, {{'r', 24}, {'t', 300}})},
        {"no work area told: a click high on the icon clears no more than a panel's depth",
         {PhysicalPoint{1400, 940}, {kNoWorkArea}, kPopup, 1.0},
         edges(0, {{'b', 68}, {'l', 1240}})},
        {"no work area told at scale 2: the panel's depth in logical px",
         {PhysicalPoint{3000, 1960},
          {{{0, 0, 3200, 2000}, {0, 0, 3200, 2000}, 2.0}},
          PhysicalSize{640, 800},
          2.0},
         edges(0, {{'b', 44}, {'l', 1272}})},
        {"nothing known: the top right, clear of the deepest panel",
         {std::nullopt, {kNoWorkArea, kBare}, kPopup, 1.0},
         edges(0, {{'t', 68}, {'r', 8}})},
        {"nothing known on a desktop that keeps its panel at the bottom: the bottom right",
         {std::nullopt, {kPlasmaNoWorkArea}, kPopup, 1.0},
         edges(0, {{'b', 68}, {'r', 8}})},
        {"that desktop with its panel moved to the top: the icon tells",
         {PhysicalPoint{1595, 20}, {kPlasmaNoWorkArea}, kPopup, 1.0},
         edges(0, {{'t', 44}, {'l', 1272}})},
        {"scale 2: physical points, logical margins",
         {PhysicalPoint{3000, 30},
          {{{0, 0, 3200, 2000}, {0, 60, 3200, 1940}, 2.0}},
          PhysicalSize{640, 800},
          2.0},
         edges(0, {{'t', 4}, {'l', 1272}})},
        {"a popup measured at scale 1 opening on a scale 2 output",
         {PhysicalPoint{6200, 30},
          {kNoWorkArea, {{3200, 0, 3200, 2000}, {3200, 60, 3200, 1940}, 2.0}},
          kPopup,
          1.0},
         edges(1, {{'t', 4}, {'l', 1272}})},
        {"no outputs at all: nothing to anchor to", {std::nullopt, {}, kPopup, 1.0}, EdgeAnchor{}},
    };
    // Each anchor is compared whole, so a wrong output index or a stray edge also fails.
    for (const auto& c : cases) EXPECT_EQ(anchor_popup(c.input), c.expected) << c.name;
}

// A screen point that lies on an output is used. A point relative to the host's widget, or one off
// every output, falls back to the last trusted point, or to nothing if there is none.
TEST(PopupSpot, TrustsOnlyScreenPointsOnAnOutput) {
    const std::vector<OutputArea> outputs{kTopBar, kSecondTopBar};
    const PhysicalPoint last{1580, 12};
    struct Case {
        const char* name;
        std::optional<PhysicalPoint> host;
        bool screen;
        std::optional<PhysicalPoint> last;
        std::optional<PhysicalPoint> expected;
    };
    const Case cases[] = {
        {"a screen point on an output", PhysicalPoint{2400, 10}, true, last,
         PhysicalPoint{2400, 10}},
        {"a point inside the host's widget", PhysicalPoint{9, 15}, false, last, last},
        {"a widget point and nothing before", PhysicalPoint{9, 15}, false, std::nullopt,
         std::nullopt},
        {"a point no output shows", PhysicalPoint{5000, 10}, true, last, last},
        {"no point (the menu)", std::nullopt, true, last, last},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trusted_icon_point(c.host, c.screen, c.last, outputs), c.expected) << c.name;
    }
}

// The second output starts at logical x 1600. So 3100 is 1500 logical px into it, giving 3200 +
// 1500 × 2 = 6200, and y = 15 × 2 = 30.
TEST(PopupSpot, LayoutPointsBecomePhysicalOnTheirOutput) {
    // 1600 logical px wide each, the second at scale 2.
    const std::vector<OutputArea> outputs{{kOutput, kOutput, 1.0},
                                          {{3200, 0, 3200, 2000}, {3200, 0, 3200, 2000}, 2.0}};
    EXPECT_EQ(layout_to_physical({1500, 15}, outputs), (PhysicalPoint{1500, 15}));
    EXPECT_EQ(layout_to_physical({3100, 15}, outputs), (PhysicalPoint{6200, 30}));
    EXPECT_EQ(layout_to_physical({4000, 15}, outputs), (PhysicalPoint{4000, 15}))
        << "off every output";
}

// The corner is the tray end of the bar's inner edge. For a top bar it is the work area's last
// column at its top row (1599, 30). For a bottom bar it is the work area's last row, 0 + 956 - 1 =
// 955. For a left bar it is the work area's first column at the bottom.
TEST(PopupSpot, PanelCornerIsWhereTraysSit) {
    EXPECT_EQ(panel_corner(kTopBar, PanelEdge::Top), (PhysicalPoint{1599, 30}));
    EXPECT_EQ(panel_corner(kBottomBar, PanelEdge::Bottom), (PhysicalPoint{1599, 955}));
    EXPECT_EQ(panel_corner(kLeftBar, PanelEdge::Left), (PhysicalPoint{48, 999}));
}

} // namespace
} // namespace vorla
