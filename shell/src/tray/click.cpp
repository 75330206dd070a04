/*
 * Turns tray clicks into showing or hiding the popup window, with a left-button release toggling
 * it. Showing gathers the popup's scale, outer size and the monitor under the icon into a
 * PlacementInput. place_popup then picks the position, and the window is moved, shown and focused
 * in that order.
 */
#include "tray/click.hpp"

#include <optional>

#include "app/config.hpp"
#include "tray/placement.hpp"

namespace vorla {
namespace {

bool is_left_release(const TrayEvent& event) {
    return event.kind == TrayEventKind::Click && event.button == MouseButton::Left &&
           event.state == ButtonState::Up;
}

PhysicalPoint icon_centre(IconRect icon, double scale) {
    // Only a rect in logical units is scaled. With scale 2, a logical icon at x 100 and width 20
    // has its centre's x at (100 + 20 * kCentring) * 2, while a physical rect is used as given.
    const double factor = icon.units == RectUnits::Logical ? scale : 1.0;
    return {to_screen_coordinate((icon.x + icon.width * kCentring) * factor),
            to_screen_coordinate((icon.y + icon.height * kCentring) * factor)};
}

// The popup's own monitor can be another one than the tray's when it was last
// shown elsewhere; clamping to it would throw the popup onto the wrong screen.
std::optional<MonitorArea> monitor_of_click(const Windows& windows, const IconRect& icon,
                                            double scale) {
    if (auto monitor = windows.monitor_at(icon_centre(icon, scale))) return monitor;
    return windows.current_monitor(kPopupLabel);
}

} // namespace

void handle_tray_event(Windows& windows, const TrayEvent& event) {
    if (!is_left_release(event) || !windows.exists(kPopupLabel)) return;
    if (windows.is_visible(kPopupLabel)) {
        (void)windows.hide(kPopupLabel);
        return;
    }
    show_popup_under(windows, event.icon);
}

void show_popup_under(Windows& windows, const IconRect& icon) {
    if (!windows.exists(kPopupLabel)) return;
    PlacementInput input;
    input.scale_factor = windows.scale_factor(kPopupLabel);
    input.icon = icon;
    if (const auto size = windows.outer_size(kPopupLabel)) {
        input.popup_width = size->width;
        input.popup_height = size->height;
    }
    // When the scale is missing, the monitor is still found with kFallbackScale, but
    // input.scale_factor stays empty for place_popup. A missing size leaves the size fields as
    // PlacementInput sets them.
    input.monitor = monitor_of_click(windows, icon, input.scale_factor.value_or(kFallbackScale));

    const PlacementDecision decision = place_popup(input);
    (void)windows.set_position(kPopupLabel, decision.position);
    (void)windows.show(kPopupLabel);
    (void)windows.focus(kPopupLabel);
}

} // namespace vorla
