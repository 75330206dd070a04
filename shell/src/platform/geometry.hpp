#pragma once

#include <cstddef>
#include <cstdint>

namespace vorla {

// A point on the screen in physical pixels, as handed to the platform.
struct PhysicalPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const PhysicalPoint&, const PhysicalPoint&) = default;
};

struct PhysicalSize {
    double width = 0.0;
    double height = 0.0;
};

// A monitor's full area (not its work area), physical pixels.
struct MonitorArea {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// An output with the part of it that panels leave free, physical pixels. The
// work area is the whole output where the desktop does not tell it.
enum class PanelEdge { Top, Bottom, Left, Right };

struct OutputArea {
    MonitorArea geometry;
    MonitorArea work_area;
    double scale = 1.0; // physical px per logical px
    // Where the desktop keeps its panel unless it is moved, for when neither
    // the work area nor the icon tells.
    PanelEdge usual_panel = PanelEdge::Top;
};

// A window held to output edges (a layer surface) rather than placed at a
// point: the edges it is anchored to and its distance from each, logical px
// from the edges of the output's work area.
struct EdgeAnchor {
    std::size_t output = 0; // index into the outputs it was worked out from
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    int margin_top = 0;
    int margin_bottom = 0;
    int margin_left = 0;
    int margin_right = 0;

    friend bool operator==(const EdgeAnchor&, const EdgeAnchor&) = default;
};

} // namespace vorla
