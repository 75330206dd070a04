#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/commands/dispatcher.hpp"

namespace vorla {

// The page's `set_away_watch` command: `{watch: true, thresholdSeconds: N}`
// while a timer runs and away detection is on, `{watch: false}` otherwise.
// `watch` hears the threshold, or nothing to stop watching. Bad arguments
// answer an error and change nothing.
CommandHandler away_watch_command(
    std::function<void(std::optional<std::chrono::milliseconds> threshold)> watch);

// The page's `watch_activity` command: `{minutes: N}` (whole minutes, 5 to
// 60) to hear of each stretch that long at the computer, `{minutes: null}` to
// stop. Bad arguments answer an error and change nothing.
CommandHandler activity_watch_command(
    std::function<void(std::optional<std::chrono::minutes> period)> watch);

// The page's `read_idle_support` command: whether the desktop reports how long
// the user has been inactive, as `find` says once it has asked.
Command idle_support_command(std::function<void(std::function<void(bool)> found)> find);

} // namespace vorla
