#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/actions/task_actions.hpp"

namespace vorla {

// How `vorla status` prints: a line, one JSON object, or a template; once, or
// again on every change.
struct StatusRequest {
    bool json = false;
    bool watch = false;
    std::optional<std::string> format;
    bool operator==(const StatusRequest&) const = default;
};

// The application actions the command line runs in the running Vorla.
inline constexpr const char* kTodayAction = "today";
inline constexpr const char* kNewTaskAction = "new-task";
// Only the desktop entry runs this one; the command line's toggle waits for the page's answer.
inline constexpr const char* kToggleAction = "toggle";

// One command-line action: a task action for the page, an application action
// (today's tasks, the new-task field), or a status request.
using CliCommand = std::variant<TaskAction, std::string, StatusRequest>;

// What the words after `vorla` and the options beside them ask for, or why
// they are refused (exit status 2). Words after `start`/`add` are the task's
// name, joined by spaces; `add` without a name opens the new-task field.
struct CliWords {
    std::vector<std::string> words;
    std::optional<std::string> date;
    bool json = false;
    bool watch = false;
    std::optional<std::string> format;
};
std::variant<CliCommand, std::string> read_cli_command(const CliWords& given);

// Exit statuses of the command-line actions beyond 0 and the usage error (2).
inline constexpr int kRefusedExitCode = 1;
inline constexpr int kNotRunningExitCode = 3;

} // namespace vorla
