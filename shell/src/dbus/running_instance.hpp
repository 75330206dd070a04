#pragma once

#include <string>
#include <string_view>

namespace vorla {

enum class QuitOutcome { Quit, NotRunning, Refused, StillRunning };

// Asks the Vorla that owns `application_id` on the session bus to run its
// application action `action` (the same quit as the tray menu's), then waits
// until its process has ended, so its data is written once this answers Quit.
// Never starts a Vorla to do so.
QuitOutcome quit_running_instance(const std::string& application_id, const std::string& action);

} // namespace vorla
