#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorla {

// Straight RGBA, 8 bits a channel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// One tray item. Setters answer false when the platform refused.
class TrayItem {
public:
    virtual ~TrayItem() = default;

    // Text shown beside the icon where the tray can; nothing clears it.
    virtual bool set_title(std::optional<std::string_view> title) = 0;
    // Null removes the image.
    virtual bool set_image(const RgbaImage* image) = 0;
};

// Tray items by id; nothing is found before the tray has been set up.
class Trays {
public:
    virtual ~Trays() = default;

    virtual TrayItem* find(std::string_view id) = 0;
};

} // namespace vorla
