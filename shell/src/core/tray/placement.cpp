/*
 * Computes the popup's top-left corner in physical pixels. It scales a logical icon rectangle and
 * centres the popup under the icon within the monitor's side margins. It then puts the popup a gap
 * below the icon, or above it when that has more room.
 */
#include "core/tray/placement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorla {

std::int32_t to_screen_coordinate(double value) {
    // NaN is handled first because every comparison with it is false and casting it is undefined.
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<double>(kMax)) return kMax;
    if (rounded <= static_cast<double>(kMin)) return kMin;
    return static_cast<std::int32_t>(rounded);
}

PlacementDecision place_popup(const PlacementInput& input) {
    const double scale = input.scale_factor.value_or(kFallbackScale);
    IconRect icon = input.icon;
    if (icon.units == RectUnits::Logical) {
        icon.x *= scale;
        icon.y *= scale;
        icon.width *= scale;
        icon.height *= scale;
    }
    const double width = input.popup_width.value_or(kFallbackPopupWidth);

    // Example: icon x 100, width 20, popup 320 gives 100 + 10 − 160 = −50; on a monitor at x 0
    // with scale 1, low is 8, so x becomes 8.
    double x = icon.x + icon.width * kCentring - width * kCentring;
    if (input.monitor) {
        const double low = input.monitor->x + kSideMargin * scale;
        double high = input.monitor->x + input.monitor->width - width - kSideMargin * scale;
        // A monitor narrower than the popup plus both margins gives high < low; pinning high there
        // puts the popup at the left margin.
        if (high < low) high = low;
        if (x < low) {
            x = low;
        } else if (x > high) {
            x = high;
        }
    }
    double y = icon.y + icon.height + kGap * scale;
    const double height = input.popup_height.value_or(kFallbackPopupHeight);
    if (input.monitor) {
        const double room_below = input.monitor->y + input.monitor->height - y;
        const double room_above = icon.y - kGap * scale - input.monitor->y;
        if (height > room_below && room_above > room_below) {
            // The max keeps the flipped popup's top from rising above the monitor.
            y = std::max(input.monitor->y, icon.y - kGap * scale - height);
        }
    }
    return {.position = {to_screen_coordinate(x), to_screen_coordinate(y)}};
}

} // namespace vorla
