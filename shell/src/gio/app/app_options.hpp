#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "core/app/export_request.hpp"

namespace vorla {

// The application action `vorla --quit` runs in the Vorla already running.
inline constexpr const char* kQuitAction = "quit";

// What the command line asked of this start, as GApplication's option
// handling fills it in.
struct StartRequest {
    StartRequest() = default;
    StartRequest(const StartRequest&) = delete;
    StartRequest& operator=(const StartRequest&) = delete;
    ~StartRequest() { g_strfreev(plain_arguments); }

    // Opens the display the windows need, after the options are read (they
    // may name it); false when there is none to open.
    std::function<bool()> open_display;
    bool background = false;
    // `--export` with no Vorla running: this process makes the export itself.
    std::optional<ExportRequest> export_request;
    // The command line was accepted (GApplication reports refused options itself).
    bool parsed = false;
    // This process only answered the command line and started nothing.
    bool answered = false;
    char** plain_arguments = nullptr;
};

// Vorla's options through GApplication's option handling: --help lists them,
// --version and --quit answer at once and end this process, and
// --background is recorded for the start-up that follows (a Vorla already
// running is left as it is). --export is checked at once and handed to a
// running Vorla, or else recorded for this process to do without a window.
// Plain arguments are refused: Vorla opens no files.
void add_app_options(GApplication* app, StartRequest& request);

// The exit status for a start whose command line GApplication refused, after
// pointing the user to --help.
int refused_command_line();

// The action a later `vorla --quit` asks this instance to run; `quit` is the
// tray menu's own quit and must outlive `app`.
void add_quit_action(GApplication* app, const std::function<void()>& quit);

// An application action without a parameter, which the command line and the
// desktop entry run in the running Vorla; `run` must outlive `app`.
void add_app_action(GApplication* app, const char* name, const std::function<void()>& run);

} // namespace vorla
