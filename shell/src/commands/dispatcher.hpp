#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "platform/event_loop.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

inline constexpr std::string_view kTrayId = "main-tray";

using CommandHandler = std::function<CommandReply(const CommandArguments&)>;

struct CommandDeps {
    Windows& windows;
    Trays& trays;
    EventLoop& loop;
    // Decodes the embedded tray image; nothing when it cannot be decoded.
    std::function<std::optional<RgbaImage>()> tray_image;
    // Releases what the process holds and ends it; used when no loop runs.
    std::function<void(int code)> terminate;
};

// Runs the page's named native commands. Every command answers null; only a
// missing or non-text `title` and an unknown name answer errors. Failing
// window and tray operations are ignored and the later steps still run.
class CommandDispatcher {
public:
    explicit CommandDispatcher(CommandDeps deps) : deps_{std::move(deps)} {}

    CommandReply dispatch(const CommandCall& call);

    // A command beside the built-in ones, for parts set up after the dispatcher.
    void add(std::string name, CommandHandler handler);

    // Shared with the tray menu.
    void open_main_window();
    void quit_app();

private:
    CommandReply update_menu_bar_title(const CommandArguments& arguments);
    void close_popup_window();

    CommandDeps deps_;
    std::map<std::string, CommandHandler, std::less<>> added_;
};

} // namespace vorla
