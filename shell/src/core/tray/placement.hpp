#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.hpp"
#include "platform/tray.hpp"

namespace vorla {

// Placement of the popup under the tray icon, in logical px unless named.
inline constexpr double kCentring = 0.5;
inline constexpr double kSideMargin = 8.0;
inline constexpr double kGap = 4.0;
inline constexpr double kFallbackScale = 1.0;
inline constexpr double kFallbackPopupWidth = 320.0;  // physical px
inline constexpr double kFallbackPopupHeight = 400.0; // physical px

// What the left-click handler learnt about the popup and the click.
struct PlacementInput {
    std::optional<double> scale_factor;
    IconRect icon;
    std::optional<double> popup_width;  // physical px
    std::optional<double> popup_height; // physical px
    std::optional<MonitorArea> monitor;
};

// Where the popup's top-left corner goes.
struct PlacementDecision {
    PhysicalPoint position;

    friend bool operator==(const PlacementDecision&, const PlacementDecision&) = default;
};

// Centres the popup under the icon, a gap below it, kept the side margin inside
// the monitor's left and right edges. Where it would run off the monitor's
// bottom and there is more room above (a panel at the bottom of the screen),
// it opens above the icon instead.
PlacementDecision place_popup(const PlacementInput& input);

// Nearest whole number (halves away from zero), saturated to 32 bits; NaN is 0.
std::int32_t to_screen_coordinate(double value);

} // namespace vorla
