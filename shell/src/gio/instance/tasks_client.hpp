#pragma once

#include <functional>

#include "core/actions/cli_command.hpp"

namespace vorla {

// Runs a command-line action against the Vorla that owns `application_id` on
// the session bus and answers the exit status. Task and application actions
// first start one in the background (`start_vorla`: its process id, or -1
// when it could not) when none runs; a status request never does (exit 3). `status --watch`
// runs until it is ended, printing on every change the running Vorla
// announces and once a second only while a timer runs.
int run_cli_command(const CliCommand& command, const std::string& application_id,
                    const std::function<int()>& start_vorla);

} // namespace vorla
