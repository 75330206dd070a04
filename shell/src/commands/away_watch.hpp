#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "commands/dispatcher.hpp"

namespace vorla {

// The page's `set_away_watch` command: `{watch: true, thresholdSeconds: N}`
// while a timer runs and away detection is on, `{watch: false}` otherwise.
// `watch` hears the threshold, or nothing to stop watching. Bad arguments
// answer an error and change nothing.
CommandHandler away_watch_command(
    std::function<void(std::optional<std::chrono::milliseconds> threshold)> watch);

} // namespace vorla
