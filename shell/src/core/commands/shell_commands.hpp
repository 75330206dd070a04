#pragma once

#include <string>

#include "core/app/shell_operations.hpp"
#include "core/commands/dispatcher.hpp"
#include "core/tray/stepping_title.hpp"
#include "platform/clock.hpp"
#include "platform/tray.hpp"
#include "platform/windows.hpp"

namespace vorla {

struct ShellCommandDeps {
    Windows& windows;
    Trays& trays;
    ShellOperations& operations;
    // Steps a running timer's title once a second.
    Clock& clock;
};

// The commands on the windows and the tray item:
// - `update_menu_bar_title` {title, clock...} sets the tray title; only a
//   missing or non-text `title` answers an error;
// - `close_popup_window`, `open_main_window` and `quit_app` {}.
// Every one answers null. Failing window and tray operations are ignored and
// the later steps still run.
class ShellCommands {
public:
    explicit ShellCommands(ShellCommandDeps deps)
        : deps_{deps}, title_{deps_.clock, [this](const std::string& title) {
                                  show_title(title);
                              }} {}

    void register_with(CommandDispatcher& dispatcher);
    // Whether any tray shows the title: only then does a running one step.
    void set_title_shown(bool shown) { title_.set_shown(shown); }

private:
    CommandReply update_menu_bar_title(const CommandArguments& arguments);
    void show_title(const std::string& title);

    ShellCommandDeps deps_;
    SteppingTitle title_;
};

} // namespace vorla
