#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.hpp"

namespace vorla {

// The running task as the page published it: its time steps from the
// stretch's start, so nobody needs to be told about each second.
struct RunningTask {
    std::string id;
    std::string name;
    std::string date; // YYYY-MM-DD
    std::int64_t seconds_before = 0;
    EpochMs started_at = 0;
    bool operator==(const RunningTask&) const = default;
};

// What `vorla status` and the bus's Status answer, as the page published it.
struct TaskStatus {
    std::optional<RunningTask> running;
    std::string today; // the page's today, YYYY-MM-DD
    // Today's time without the running stretch.
    std::int64_t today_seconds_before = 0;
    std::int64_t pending = 0;
    std::int64_t completed = 0;
    bool operator==(const TaskStatus&) const = default;
};

// The running task's whole seconds at `now` (0 when none runs).
std::int64_t running_seconds_at(const TaskStatus& status, EpochMs now);
// Today's total at `now`: the running stretch counts when its task is today's.
std::int64_t today_seconds_at(const TaskStatus& status, EpochMs now);
// When the figures next change after `now` (only while a timer runs).
std::optional<EpochMs> next_step_after(const TaskStatus& status, EpochMs now);

// "Writing · 00:12:05", or "Nothing running".
std::string status_line(const TaskStatus& status, EpochMs now);
// {"running":{"id","name","date","seconds"}|null,"today","pending","completed"} on one line.
std::string status_json(const TaskStatus& status, EpochMs now);
// `pattern` with {name}, {time} (the running task's) and {today} filled in;
// an empty line while nothing runs, so that a bar hides its module. "{{" and
// "}}" write a brace.
std::string status_from_template(std::string_view pattern, const TaskStatus& status, EpochMs now);

} // namespace vorla
