#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/shell_operations.hpp"
#include "core/tray/click.hpp"
#include "platform/login_start.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

struct TraySetupDeps {
    Trays& trays;
    Windows& windows;
    ShellOperations& operations;
    // Decodes the embedded tray image; nothing when it cannot be decoded.
    std::function<std::optional<RgbaImage>()> tray_image;
    // What the menu's "Start at login" shows and switches.
    LoginStart& login;
    // Where hosts last said the icon is; shared with what shows the popup from elsewhere.
    std::shared_ptr<IconMemory> memory = std::make_shared<IconMemory>();
};

// Creates the tray item "main-tray" with its image and menu. Answers the text
// start-up ends with when the item could not be created; an image that does
// not decode only leaves the item without one.
std::optional<std::string> set_up_tray(const TraySetupDeps& deps);

} // namespace vorla
