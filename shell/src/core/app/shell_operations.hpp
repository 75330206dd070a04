#pragma once

#include <functional>
#include <utility>

#include "platform/event_loop.hpp"
#include "platform/windows.hpp"

namespace vorla {

// What both the page's commands and the tray menu can ask of the shell.
class ShellOperations {
public:
    // `terminate` releases what the process holds and ends it; used when no
    // loop runs to take a quit.
    ShellOperations(Windows& windows, EventLoop& loop, std::function<void(int code)> terminate)
        : windows_{windows}, loop_{loop}, terminate_{std::move(terminate)} {}

    // Hides the popup, then shows and focuses the main window; every step runs
    // even when an earlier one fails.
    void open_main_window();
    // Ends the loop with status 0, or the process when no loop runs.
    void quit();

private:
    Windows& windows_;
    EventLoop& loop_;
    std::function<void(int code)> terminate_;
};

} // namespace vorla
