/*
 * Checks that to_argb32_network_order turns each RGBA pixel into A, R, G, B bytes, and that it
 * gives no bytes when the image's width and height do not fit its byte count or are not positive.
 */
#include "core/tray/icon_pixmap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorla {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IconPixmap, RgbaBecomesArgbBytesPixelByPixel) {
    // Alpha stays straight: hosts expect unpremultiplied ARGB.
    const RgbaImage image{2, 1, Bytes{10, 20, 30, 40, 0, 0, 0, 255}};
    // The first pixel (10, 20, 30, 40) becomes (40, 10, 20, 30): alpha moves to the front and the
    // colours keep their values.
    EXPECT_EQ(to_argb32_network_order(image), (Bytes{40, 10, 20, 30, 255, 0, 0, 0}));
}

TEST(IconPixmap, MalformedImagesGiveNoPixmap) {
    // A 2 by 2 image needs 16 bytes; with only 12 the result is empty.
    EXPECT_TRUE(to_argb32_network_order(RgbaImage{2, 2, Bytes(12)}).empty());
    EXPECT_TRUE(to_argb32_network_order(RgbaImage{0, 0, Bytes{}}).empty());
    EXPECT_TRUE(to_argb32_network_order(RgbaImage{-1, -4, Bytes(16)}).empty());
}

} // namespace
} // namespace vorla
