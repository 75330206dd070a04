#pragma once

#include <glib.h>

#include <string_view>

namespace vorla {

// Every diagnostic Vorla prints goes out here, one line with the program's
// name before it, as command-line tools write theirs.
inline void report_problem(std::string_view message) {
    g_printerr("vorla: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace vorla
