#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/geometry.hpp"

namespace vorla {

// What the popup's placement knows of the icon and the screens, physical px.
struct SpotInput {
    // The icon's point, when one can be trusted (see trusted_icon_point).
    std::optional<PhysicalPoint> icon;
    std::vector<OutputArea> outputs;
    PhysicalSize popup{};
    double scale = 1.0; // the popup's, where its size was measured
};

// A point in the compositor's logical layout (what hosts on Wayland send) in
// physical px on the output that shows it; unchanged where none does.
PhysicalPoint layout_to_physical(PhysicalPoint point, const std::vector<OutputArea>& outputs);

// The host's point where it is a screen point on one of the outputs (some
// hosts send a point inside their icon widget instead), else the last one
// that was; nothing when neither is known.
std::optional<PhysicalPoint> trusted_icon_point(std::optional<PhysicalPoint> host,
                                                bool host_sends_screen_points,
                                                std::optional<PhysicalPoint> last,
                                                const std::vector<OutputArea>& outputs);

// The icon's output; without an icon, the first output with a panel (its work
// area is smaller than the output), else the first one.
std::size_t icon_output(const std::optional<PhysicalPoint>& icon,
                        const std::vector<OutputArea>& outputs);

// Deepest a panel gets, logical px.
inline constexpr double kPanelDepth = 64.0;

// The side the panel holds: where the work area leaves the widest strip; where
// the desktop tells no work area, the output edge nearest the icon (`scale`
// physical px a logical one), else the desktop's usual one.
PanelEdge panel_edge(const OutputArea& output, const std::optional<PhysicalPoint>& icon,
                     double scale);

// A stand-in for an unknown icon: the end of the panel where trays sit (the
// right end of a horizontal panel, the bottom of a vertical one), at the edge
// of the work area.
PhysicalPoint panel_corner(const OutputArea& output, PanelEdge edge);

// The popup a gap off the panel edge, centred on the icon along the panel and
// kept the side margin inside the work area; without an icon, in the panel's
// tray corner. Margins are in the chosen output's logical px.
EdgeAnchor anchor_popup(const SpotInput& input);

} // namespace vorla
