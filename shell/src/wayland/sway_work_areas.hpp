#pragma once

#include <vector>

#include "platform/geometry.hpp"

namespace vorla {

// GTK tells no work area on Wayland. sway does, over its own socket: the area
// of each visible workspace, which is its output less the panels' exclusive
// zones. Logical px; empty outside sway or when it does not answer.
std::vector<MonitorArea> sway_work_areas();

} // namespace vorla
