#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/config.hpp"
#include "app/shell_operations.hpp"
#include "commands/command.hpp"
#include "platform/clock.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"
#include "tray/stepping_title.hpp"

namespace vorla {

// A command that answers at once.
using CommandHandler = std::function<CommandReply(const CommandArguments&)>;

struct CommandDeps {
    Windows& windows;
    Trays& trays;
    ShellOperations& operations;
    // Decodes the embedded tray image; nothing when it cannot be decoded.
    std::function<std::optional<RgbaImage>()> tray_image;
    // Steps a running timer's title once a second.
    Clock& clock;
};

// Runs the page's named native commands. Every command answers null; only a
// missing or non-text `title` and an unknown name answer errors. Failing
// window and tray operations are ignored and the later steps still run.
class CommandDispatcher {
public:
    explicit CommandDispatcher(CommandDeps deps)
        : deps_{std::move(deps)}, title_{deps_.clock, [this](const std::string& title) {
                                             show_title(title);
                                         }} {}

    CommandReply dispatch(const CommandCall& call);

    // A command that answers later: it reads its arguments at once and calls
    // `respond` when its work is done.
    using LaterCommand = std::function<void(const CommandArguments&, Respond)>;
    void add(std::string name, LaterCommand command);
    // The same, for a command that needs to know which window called it (a
    // dialog stands over that window).
    using WindowCommand = std::function<void(const CommandCall&, Respond)>;
    void add_from_window(std::string name, WindowCommand command);
    void add_now(std::string name, CommandHandler handler);
    // Runs any command, the added ones included, and hands its reply to `respond`.
    void dispatch(const CommandCall& call, const Respond& respond);

private:
    CommandReply update_menu_bar_title(const CommandArguments& arguments);
    void show_title(const std::string& title);
    void close_popup_window();

    CommandDeps deps_;
    SteppingTitle title_;
    std::map<std::string, WindowCommand, std::less<>> added_;
};

} // namespace vorla
