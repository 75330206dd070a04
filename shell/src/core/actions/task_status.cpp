/*
 * Works out a published status's figures at a given moment and renders them as a line, a one-line
 * JSON object or a filled-in template. Each figure is the seconds counted before the running
 * stretch plus the whole seconds since that stretch began. Nothing here keeps state: every result
 * comes from the status and `now`.
 */
#include "core/actions/task_status.hpp"

#include <array>
#include <string>

#include "core/commands/json_text.hpp"
#include "core/tray/stepping_title.hpp"

namespace vorla {
namespace {

// Whole seconds of the running stretch; none while the clock reads before it.
std::int64_t stretch_seconds(const RunningTask& task, EpochMs now) {
    // Rounds down to whole seconds: started_at 10000 and now 12999 give 2.
    return now <= task.started_at ? 0 : (now - task.started_at) / 1000;
}

} // namespace

std::int64_t running_seconds_at(const TaskStatus& status, EpochMs now) {
    if (!status.running) return 0;
    return status.running->seconds_before + stretch_seconds(*status.running, now);
}

std::int64_t today_seconds_at(const TaskStatus& status, EpochMs now) {
    // A running stretch whose task is dated another day adds nothing to today's total.
    const bool counts = status.running && status.running->date == status.today;
    return status.today_seconds_before + (counts ? stretch_seconds(*status.running, now) : 0);
}

std::optional<EpochMs> next_step_after(const TaskStatus& status, EpochMs now) {
    if (!status.running) return std::nullopt;
    const EpochMs start = status.running->started_at;
    if (now < start) return start;
    // Gives the next whole second after the start: with start 10250, both now 12999 and now 12250
    // (exactly on a tick) give 13250.
    return now + 1000 - (now - start) % 1000;
}

std::string status_line(const TaskStatus& status, EpochMs now) {
    if (!status.running) return "Nothing running";
    return status.running->name + " \u00B7 " + format_duration(running_seconds_at(status, now));
}

std::string status_json(const TaskStatus& status, EpochMs now) {
    std::string running = "null";
    if (status.running) {
        const RunningTask& task = *status.running;
        running = "{\"id\":" + json_string(task.id) + ",\"name\":" + json_string(task.name) +
                  ",\"date\":" + json_string(task.date) +
                  ",\"seconds\":" + std::to_string(running_seconds_at(status, now)) + "}";
    }
    return "{\"running\":" + running +
           ",\"today\":" + std::to_string(today_seconds_at(status, now)) +
           ",\"pending\":" + std::to_string(status.pending) +
           ",\"completed\":" + std::to_string(status.completed) + "}";
}

std::string status_from_template(std::string_view pattern, const TaskStatus& status, EpochMs now) {
    if (!status.running) return "";
    const std::array<std::pair<std::string_view, std::string>, 5> fields{{
        {"{name}", status.running->name},
        {"{time}", format_duration(running_seconds_at(status, now))},
        {"{today}", format_duration(today_seconds_at(status, now))},
        {"{{", "{"},
        {"}}", "}"},
    }};
    std::string out;
    // At each position the fields are tried in array order and the first match wins. So "{{name}}"
    // writes "{name}" literally, and any other lone brace is copied as is.
    for (std::size_t at = 0; at < pattern.size();) {
        bool matched = false;
        for (const auto& [field, value] : fields) {
            if (pattern.substr(at).starts_with(field)) {
                out += value;
                at += field.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += pattern[at++];
    }
    return out;
}

} // namespace vorla
