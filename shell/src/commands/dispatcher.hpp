#pragma once

#include <functional>
#include <optional>

#include "app/config.hpp"
#include "app/shell_operations.hpp"
#include "commands/command.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

struct CommandDeps {
    Windows& windows;
    Trays& trays;
    ShellOperations& operations;
    // Decodes the embedded tray image; nothing when it cannot be decoded.
    std::function<std::optional<RgbaImage>()> tray_image;
};

// Runs the page's named native commands. Every command answers null; only a
// missing or non-text `title` and an unknown name answer errors. Failing
// window and tray operations are ignored and the later steps still run.
class CommandDispatcher {
public:
    explicit CommandDispatcher(CommandDeps deps) : deps_{std::move(deps)} {}

    CommandReply dispatch(const CommandCall& call);

private:
    CommandReply update_menu_bar_title(const CommandArguments& arguments);
    void close_popup_window();

    CommandDeps deps_;
};

} // namespace vorla
