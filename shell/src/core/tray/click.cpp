/*
 * Places, shows and hides the tray popup. A left-button release either hides a visible popup or
 * shows it by one of three routes: edge anchoring on compositors that anchor windows, placement
 * under the host's icon rectangle when the host gave a screen point, or placement at a single
 * point. That point is the trusted icon point, the remembered one, or the panel's tray corner.
 * IconMemory is shared across calls: a click updates it, and the menu and notification routes read
 * it.
 */
#include "core/tray/click.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "core/app/config.hpp"
#include "core/tray/placement.hpp"
#include "core/tray/popup_spot.hpp"

namespace vorla {
namespace {

// Presses, other buttons and other event kinds are left to the host.
bool is_left_release(const TrayEvent& event) {
    return event.kind == TrayEventKind::Click && event.button == MouseButton::Left &&
           event.state == ButtonState::Up;
}

// Logical rectangles are scaled to physical pixels; physical ones are used as they are.
PhysicalPoint icon_centre(IconRect icon, double scale) {
    const double factor = icon.units == RectUnits::Logical ? scale : 1.0;
    return {to_screen_coordinate((icon.x + icon.width * kCentring) * factor),
            to_screen_coordinate((icon.y + icon.height * kCentring) * factor)};
}

// The popup's own monitor can be another one than the tray's when it was last
// shown elsewhere; clamping to it would throw the popup onto the wrong screen.
std::optional<MonitorArea> monitor_of_click(const Windows& windows, const IconRect& icon,
                                            double scale) {
    // The monitor under the icon wins; the popup's current monitor is used only when no monitor
    // holds that point.
    if (auto monitor = windows.monitor_at(icon_centre(icon, scale))) return monitor;
    return windows.current_monitor(kPopupLabel);
}

// Failures to show or focus are ignored; the popup simply stays as it was.
void show_and_focus(Windows& windows) {
    (void)windows.show(kPopupLabel);
    (void)windows.focus(kPopupLabel);
}

void anchor_beside(Windows& windows, std::optional<PhysicalPoint> icon,
                   std::vector<OutputArea> outputs) {
    SpotInput input{.icon = icon, .outputs = std::move(outputs)};
    // When the window cannot report its scale or size, the fallbacks keep the anchoring
    // computable.
    input.scale = windows.scale_factor(kPopupLabel).value_or(kFallbackScale);
    input.popup = windows.outer_size(kPopupLabel)
                      .value_or(PhysicalSize{kFallbackPopupWidth, kFallbackPopupHeight});
    (void)windows.anchor(kPopupLabel, anchor_popup(input));
    show_and_focus(windows);
}

// Without a trustworthy point, a window placed at a point goes to where the
// panel keeps its tray, as if the icon were there.
void show_popup_at(Windows& windows, std::optional<PhysicalPoint> icon,
                   const std::vector<OutputArea>& outputs) {
    // With no point but known outputs, the panel corner of the output chosen by icon_output stands
    // in for the icon.
    if (!icon && !outputs.empty()) {
        const OutputArea& output = outputs[icon_output(icon, outputs)];
        icon = panel_corner(output, panel_edge(output, std::nullopt, kFallbackScale));
    }
    // With neither a point nor outputs, the popup is shown where it already is.
    if (!icon) {
        show_and_focus(windows);
        return;
    }
    // A point becomes a zero-size physical rectangle, so show_popup_under places the popup beside
    // that point.
    show_popup_under(windows, IconRect{static_cast<double>(icon->x), static_cast<double>(icon->y),
                                       0, 0, RectUnits::Physical});
}

void show_popup_beside_icon(Windows& windows, const IconMemory& memory, bool pointer_at_icon) {
    // Without the popup window nothing happens.
    if (!windows.exists(kPopupLabel)) return;
    std::vector<OutputArea> outputs = windows.outputs();
    // Anchored windows use only the remembered point and never the pointer.
    if (windows.anchors_to_edges(kPopupLabel)) {
        anchor_beside(windows, memory.last, std::move(outputs));
        return;
    }
    // The pointer is asked for only when the caller says it is at the icon; otherwise the
    // remembered point is used.
    const std::optional<PhysicalPoint> pointer = pointer_at_icon ? windows.pointer() : std::nullopt;
    show_popup_at(windows, pointer ? pointer : memory.last, outputs);
}

} // namespace

void handle_tray_event(Windows& windows, IconMemory& memory, const TrayEvent& event) {
    // A click with no popup window is ignored, like every non-release event.
    if (!is_left_release(event) || !windows.exists(kPopupLabel)) return;
    const double scale = windows.scale_factor(kPopupLabel).value_or(kFallbackScale);
    std::vector<OutputArea> outputs = windows.outputs();
    const bool anchored = windows.anchors_to_edges(kPopupLabel);
    // The icon's centre in physical pixels, before any layout conversion.
    PhysicalPoint host = icon_centre(event.icon, scale);
    // Hosts of a compositor that anchors windows send its logical layout.
    if (anchored && event.icon.units == RectUnits::Physical)
        host = layout_to_physical(host, outputs);
    const std::optional<PhysicalPoint> icon =
        trusted_icon_point(host, event.screen_point, memory.last, outputs);
    // Only a point the host itself gave, and that trusted_icon_point accepted unchanged, is
    // remembered; a fallback never overwrites the memory.
    if (event.screen_point && icon == host) memory.last = host;

    // A click toggles: a visible popup is hidden and not moved.
    if (windows.is_visible(kPopupLabel)) {
        (void)windows.hide(kPopupLabel);
    } else if (anchored) {
        anchor_beside(windows, icon, std::move(outputs));
    } else if (event.screen_point) {
        // With a screen point, the host's own rectangle is used for placement, not just its
        // centre.
        show_popup_under(windows, event.icon);
    } else {
        show_popup_at(windows, icon, outputs);
    }
}

void show_popup_from_menu(Windows& windows, const IconMemory& memory) {
    // The pointer is where the menu was opened from, so where a click landed.
    show_popup_beside_icon(windows, memory, true);
}

void show_popup_at_icon(Windows& windows, const IconMemory& memory) {
    show_popup_beside_icon(windows, memory, false);
}

void show_popup_under(Windows& windows, const IconRect& icon) {
    if (!windows.exists(kPopupLabel)) return;
    PlacementInput input;
    // The scale stays optional for place_popup; only the monitor lookup needs the fallback.
    input.scale_factor = windows.scale_factor(kPopupLabel);
    input.icon = icon;
    if (const auto size = windows.outer_size(kPopupLabel)) {
        input.popup_width = size->width;
        input.popup_height = size->height;
    }
    input.monitor = monitor_of_click(windows, icon, input.scale_factor.value_or(kFallbackScale));

    // The position is set before show, so the popup appears at its new place.
    const PlacementDecision decision = place_popup(input);
    (void)windows.set_position(kPopupLabel, decision.position);
    (void)windows.show(kPopupLabel);
    (void)windows.focus(kPopupLabel);
}

} // namespace vorla
