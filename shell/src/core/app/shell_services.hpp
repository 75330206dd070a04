#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/event_loop.hpp"
#include "platform/windows.hpp"

namespace vorla {

// What the shell hands to the parts attached to it at start-up.
struct ShellServices {
    Windows& windows;
    EventLoop& loop;
};

// A step's failure, as the text start-up ends with; nothing when it succeeded.
using StepFailure = std::optional<std::string>;

// Runs once both windows exist.
using SetupStep = std::function<StepFailure(ShellServices&)>;

} // namespace vorla
