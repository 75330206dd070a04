#pragma once

#include <optional>

#include "platform/tray.hpp"

namespace vorla {

// Where the shell's own images sit in the compiled-in resources.
inline constexpr const char* kTrayImageResource = "/dev/vorla/app/shell/tray-icon.png";

// Decodes a compiled-in PNG to straight RGBA; nothing when the resource is
// missing or is not a PNG that decodes.
std::optional<RgbaImage> decode_png_resource(const char* path);

} // namespace vorla
