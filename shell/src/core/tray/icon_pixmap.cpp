/*
 * Converts an RGBA image to the A,R,G,B byte order StatusNotifierItem icons use, answering empty
 * for a non-positive size or a mismatched buffer.
 */
#include "core/tray/icon_pixmap.hpp"

#include <cstddef>

namespace vorla {

std::vector<std::uint8_t> to_argb32_network_order(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.pixels.size() != count * 4) return {};
    std::vector<std::uint8_t> argb(count * 4);
    for (std::size_t i = 0; i < count * 4; i += 4) {
        // Example: bytes R=10, G=20, B=30, A=255 become 255, 10, 20, 30.
        argb[i] = image.pixels[i + 3];
        argb[i + 1] = image.pixels[i];
        argb[i + 2] = image.pixels[i + 1];
        argb[i + 3] = image.pixels[i + 2];
    }
    return argb;
}

} // namespace vorla
