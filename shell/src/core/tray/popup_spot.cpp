#include "core/tray/popup_spot.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/tray/placement.hpp"

namespace vorla {
namespace {

bool contains(const MonitorArea& area, PhysicalPoint point) {
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

bool has_panel(const OutputArea& output) {
    const MonitorArea& g = output.geometry;
    const MonitorArea& w = output.work_area;
    return w.x > g.x || w.y > g.y || w.x + w.width < g.x + g.width ||
           w.y + w.height < g.y + g.height;
}

// Start of the popup along one axis: centred on the icon, kept the margin
// inside [low, low + length]; the low end where it does not fit.
double centred_within(double icon, double size, double low, double length, double margin) {
    const double start = icon - size * kCentring;
    const double least = low + margin;
    const double most = std::max(least, low + length - size - margin);
    return std::clamp(start, least, most);
}

int logical(double physical, double scale) {
    return to_screen_coordinate(std::max(0.0, physical) / scale);
}

// Where the desktop tells no work area (Plasma on Wayland), layer surfaces are
// placed against the output's edge, over the panel. The icon sits mid-panel,
// so the panel reaches about twice its distance from the edge; never deeper
// than a panel gets. Physical px.
double untold_panel_depth(const OutputArea& output, PanelEdge edge, PhysicalPoint icon,
                          double scale) {
    if (has_panel(output)) return 0;
    const MonitorArea& g = output.geometry;
    const std::array<double, 4> distances{icon.y - g.y, g.y + g.height - icon.y, icon.x - g.x,
                                          g.x + g.width - icon.x};
    const double distance = distances.at(static_cast<std::size_t>(edge));
    return std::clamp(2 * distance, 0.0, kPanelDepth * scale);
}

// Moves the popup `depth` logical px further off the edges it is held to.
void clear_panel(EdgeAnchor& anchor, int depth) {
    anchor.margin_top += anchor.top ? depth : 0;
    anchor.margin_bottom += anchor.bottom ? depth : 0;
    anchor.margin_left += anchor.left ? depth : 0;
    anchor.margin_right += anchor.right ? depth : 0;
}

} // namespace

PhysicalPoint layout_to_physical(PhysicalPoint point, const std::vector<OutputArea>& outputs) {
    for (const OutputArea& output : outputs) {
        const double scale = output.scale > 0 ? output.scale : kFallbackScale;
        const MonitorArea& g = output.geometry;
        if (contains({g.x / scale, g.y / scale, g.width / scale, g.height / scale}, point)) {
            return {to_screen_coordinate(point.x * scale), to_screen_coordinate(point.y * scale)};
        }
    }
    return point;
}

std::optional<PhysicalPoint> trusted_icon_point(std::optional<PhysicalPoint> host,
                                                bool host_sends_screen_points,
                                                std::optional<PhysicalPoint> last,
                                                const std::vector<OutputArea>& outputs) {
    if (host && host_sends_screen_points &&
        std::any_of(outputs.begin(), outputs.end(),
                    [&](const OutputArea& output) { return contains(output.geometry, *host); })) {
        return host;
    }
    return last;
}

std::size_t icon_output(const std::optional<PhysicalPoint>& icon,
                        const std::vector<OutputArea>& outputs) {
    for (std::size_t i = 0; icon && i < outputs.size(); ++i) {
        if (contains(outputs[i].geometry, *icon)) return i;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (has_panel(outputs[i])) return i;
    }
    return 0;
}

PanelEdge panel_edge(const OutputArea& output, const std::optional<PhysicalPoint>& icon,
                     double scale) {
    const MonitorArea& g = output.geometry;
    const MonitorArea& w = output.work_area;
    if (has_panel(output)) {
        const std::array<double, 4> strips{w.y - g.y, (g.y + g.height) - (w.y + w.height),
                                           w.x - g.x, (g.x + g.width) - (w.x + w.width)};
        constexpr std::array<PanelEdge, 4> kEdges{PanelEdge::Top, PanelEdge::Bottom,
                                                  PanelEdge::Left, PanelEdge::Right};
        const auto widest = std::max_element(strips.begin(), strips.end()) - strips.begin();
        return kEdges.at(static_cast<std::size_t>(widest));
    }
    if (!icon) return output.usual_panel;
    // An icon at the end of a horizontal panel can be nearer the side edge
    // than the top: a panel is never deeper than this, so within it the
    // horizontal edge wins.
    const double top = icon->y - g.y;
    const double bottom = g.y + g.height - icon->y;
    if (std::min(top, bottom) <= kPanelDepth * scale) {
        return top <= bottom ? PanelEdge::Top : PanelEdge::Bottom;
    }
    return icon->x - g.x <= g.x + g.width - icon->x ? PanelEdge::Left : PanelEdge::Right;
}

PhysicalPoint panel_corner(const OutputArea& output, PanelEdge edge) {
    const MonitorArea& w = output.work_area;
    const double right = w.x + w.width - 1;
    const double bottom = w.y + w.height - 1;
    switch (edge) {
        case PanelEdge::Top:
            return {to_screen_coordinate(right), to_screen_coordinate(w.y)};
        case PanelEdge::Bottom:
            return {to_screen_coordinate(right), to_screen_coordinate(bottom)};
        case PanelEdge::Left:
            return {to_screen_coordinate(w.x), to_screen_coordinate(bottom)};
        case PanelEdge::Right:
            return {to_screen_coordinate(right), to_screen_coordinate(bottom)};
    }
    return {};
}

EdgeAnchor anchor_popup(const SpotInput& input) {
    EdgeAnchor anchor;
    if (input.outputs.empty()) return anchor;
    anchor.output = icon_output(input.icon, input.outputs);
    const OutputArea& output = input.outputs[anchor.output];
    const std::optional<PhysicalPoint> icon =
        input.icon && contains(output.geometry, *input.icon) ? input.icon : std::nullopt;
    const double scale = output.scale > 0 ? output.scale : kFallbackScale;
    // The popup takes the output's scale where it goes.
    const double resize = scale / (input.scale > 0 ? input.scale : kFallbackScale);
    const PhysicalSize popup{input.popup.width * resize, input.popup.height * resize};
    const PanelEdge edge = panel_edge(output, icon, scale);
    const int gap = to_screen_coordinate(kGap);
    const int margin = to_screen_coordinate(kSideMargin);
    const MonitorArea& w = output.work_area;
    const bool horizontal = edge == PanelEdge::Top || edge == PanelEdge::Bottom;

    anchor.top = edge == PanelEdge::Top;
    anchor.bottom = edge == PanelEdge::Bottom;
    anchor.left = edge == PanelEdge::Left;
    anchor.right = edge == PanelEdge::Right;
    if (anchor.top) anchor.margin_top = gap;
    if (anchor.bottom) anchor.margin_bottom = gap;
    if (anchor.left) anchor.margin_left = gap;
    if (anchor.right) anchor.margin_right = gap;

    if (!icon) {
        // The tray's usual end of the panel; clear of the deepest panel
        // where the work area does not tell how deep it is.
        clear_panel(anchor, has_panel(output) ? 0 : to_screen_coordinate(kPanelDepth));
        if (horizontal) {
            anchor.right = true;
            anchor.margin_right = margin;
        } else {
            anchor.bottom = true;
            anchor.margin_bottom = margin;
        }
        return anchor;
    }
    clear_panel(anchor, logical(untold_panel_depth(output, edge, *icon, scale), scale));
    if (horizontal) {
        const double x = centred_within(icon->x, popup.width, w.x, w.width, margin * scale);
        anchor.left = true;
        anchor.margin_left = logical(x - w.x, scale);
    } else {
        const double y = centred_within(icon->y, popup.height, w.y, w.height, margin * scale);
        anchor.top = true;
        anchor.margin_top = logical(y - w.y, scale);
    }
    return anchor;
}

} // namespace vorla
