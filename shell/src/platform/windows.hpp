#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

namespace vorla {

// Window operations the shell's logic needs. Every call looks the window up by
// its label; a window that does not exist (or no longer exists) makes the call
// a no-op that answers false or nothing, as does an operation the platform
// refused or a value it cannot tell.
class Windows {
public:
    virtual ~Windows() = default;

    [[nodiscard]] virtual bool exists(std::string_view label) const = 0;
    virtual bool show(std::string_view label) = 0;
    virtual bool hide(std::string_view label) = 0;
    virtual bool focus(std::string_view label) = 0;
    // Iconifies the window; a hidden one is shown iconified, so that it sits
    // in the taskbar.
    virtual bool minimize(std::string_view label) = 0;
    [[nodiscard]] virtual bool is_visible(std::string_view label) const = 0;

    // Physical pixels per logical pixel on the window's screen.
    [[nodiscard]] virtual std::optional<double> scale_factor(std::string_view label) const = 0;
    // The window's size with its frame, physical pixels.
    [[nodiscard]] virtual std::optional<PhysicalSize> outer_size(std::string_view label) const = 0;
    // The monitor the window is on now (for a hidden window: where it was last).
    [[nodiscard]] virtual std::optional<MonitorArea> current_monitor(
        std::string_view label) const = 0;
    // The monitor that shows `point`.
    [[nodiscard]] virtual std::optional<MonitorArea> monitor_at(PhysicalPoint point) const = 0;
    // Where the pointer is now.
    [[nodiscard]] virtual std::optional<PhysicalPoint> pointer() const = 0;
    // Moves the window's outer top-left corner (frame included) to `position`.
    virtual bool set_position(std::string_view label, PhysicalPoint position) = 0;

    // Every output with its work area, in the order the anchors count them.
    [[nodiscard]] virtual std::vector<OutputArea> outputs() const = 0;
    // Whether the window is held to output edges (where the desktop lets no
    // window place itself) instead of being placed at a point.
    [[nodiscard]] virtual bool anchors_to_edges(std::string_view label) const = 0;
    virtual bool anchor(std::string_view label, const EdgeAnchor& anchor) = 0;
};

} // namespace vorla
