#pragma once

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

} // namespace vorla
