#pragma once

#include <cstdint>
#include <vector>

#include "platform/tray.hpp"

namespace vorla {

// The image as StatusNotifierItem icon data: ARGB32 in network byte order
// (A, R, G, B bytes per pixel), not premultiplied. Empty when the pixel buffer
// does not match the image's size.
std::vector<std::uint8_t> to_argb32_network_order(const RgbaImage& image);

} // namespace vorla
