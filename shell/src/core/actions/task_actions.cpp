/*
 * Validates task actions and the page's status reports, and carries actions to the page as
 * scripted `vorla-action` events. Actions that arrive before the first publish_status wait in
 * arrival order. Once a status exists they go out at once. Those awaiting an answer get an
 * increasing id, and their callback is kept in unanswered_ until answer_action names that id.
 * publish_status replaces the stored status whole and calls the listener only when the new one
 * differs.
 */
#include "core/actions/task_actions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/app/calendar_date.hpp"
#include "core/commands/json_text.hpp"

namespace vorla {
namespace {

// The only verbs check_task_action lets through; any other action string is refused as unknown.
constexpr std::array<std::string_view, 4> kActions{"start", "stop", "toggle", "add"};

std::string invalid(std::string_view command, std::string_view key, std::string_view expected) {
    return "invalid args `" + std::string{key} + "` for command `" + std::string{command} +
           "`: expected " + std::string{expected};
}

// A whole number a double holds exactly, at least `least`.
std::optional<std::int64_t> count(const CommandArguments& arguments, std::string_view key,
                                  std::int64_t least = 0) {
    // Refuses missing, infinite and fractional values, anything beyond 2^53 (past which doubles
    // stop holding every integer), and values under `least`; e.g. 3.0 gives 3, while 2.5, -1 (with
    // least 0) and 1e300 give nothing.
    const std::optional<double> value = arguments.number(key);
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value ||
        std::fabs(*value) > kExact || *value < static_cast<double>(least)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

// The running task's fields, when `running` is true; a refusal otherwise.
std::optional<RunningTask> running_task(const CommandArguments& arguments, std::string& refusal) {
    // All fields are read first, then checked in a fixed order, and only the first bad one is
    // reported: a call missing both id and date names id.
    auto id = arguments.text("id");
    auto name = arguments.text("name");
    auto date = arguments.text("date");
    const auto before = count(arguments, "secondsBefore");
    const auto started = count(arguments, "startedAt");
    if (!id || !name)
        refusal = invalid("publish_status", !id ? "id" : "name", "a string");
    else if (!date || !parse_calendar_date(*date))
        refusal = invalid("publish_status", "date", "a date");
    else if (!before)
        refusal = invalid("publish_status", "secondsBefore", "a whole number");
    else if (!started)
        refusal = invalid("publish_status", "startedAt", "a whole number");
    else
        return RunningTask{std::move(*id), std::move(*name), std::move(*date), *before, *started};
    return std::nullopt;
}

} // namespace

std::optional<std::string> check_task_action(const TaskAction& action) {
    if (std::ranges::find(kActions, action.action) == kActions.end()) {
        return "unknown action \"" + action.action + "\"";
    }
    const bool names = action.action == "start" || action.action == "add";
    if (action.name && !names) return "\"" + action.action + "\" takes no task name";
    if (action.date && action.action != "add") return "only \"add\" takes a date";
    // The date must be a real day, so a well-formed 2023-02-29 is refused just like malformed
    // text.
    if (action.date && !parse_calendar_date(*action.date)) {
        return "\"" + *action.date + "\" is not a date: write it as YYYY-MM-DD";
    }
    return std::nullopt;
}

std::string action_event_script(const TaskAction& action, std::optional<std::int64_t> id) {
    std::string detail = "{action: " + json_string(action.action);
    if (id) detail += ", id: " + std::to_string(*id);
    if (action.name) detail += ", name: " + json_string(*action.name);
    if (action.date) detail += ", date: " + json_string(*action.date);
    // Builds a script object literal such as {action: "start", id: 4, name: "Writing"}; without an
    // id the page has nothing to answer.
    return "window.dispatchEvent(new CustomEvent(\"vorla-action\", {detail: " + detail + "}}));";
}

void TaskActions::perform(const TaskAction& action, Answer answer) {
    // Until the first published status nothing on the page listens, so the action and its answer
    // are queued instead of sent.
    if (!status_) {
        waiting_.emplace_back(action, std::move(answer));
        return;
    }
    send(action, std::move(answer));
}

void TaskActions::send(const TaskAction& action, Answer answer) {
    // A null answer (tell) gets no id and leaves nothing behind in unanswered_.
    if (!answer) return run_in_page_(action_event_script(action, std::nullopt));
    // Ids start at 1 and only grow, which is why answer_action asks for an id of at least 1.
    const std::int64_t id = next_id_++;
    unanswered_.emplace(id, std::move(answer));
    run_in_page_(action_event_script(action, id));
}

void TaskActions::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("publish_status", at_once([this](const CommandArguments& arguments) {
                       return publish_status(arguments);
                   }));
    dispatcher.add("answer_action", at_once([this](const CommandArguments& arguments) {
                       return answer_action(arguments);
                   }));
}

CommandReply TaskActions::publish_status(const CommandArguments& arguments) {
    TaskStatus next;
    std::string refusal;
    const std::optional<bool> running = arguments.boolean("running");
    auto today = arguments.text("today");
    const auto before = count(arguments, "todaySecondsBefore");
    const auto pending = count(arguments, "pending");
    const auto completed = count(arguments, "completed");
    if (!running)
        refusal = invalid("publish_status", "running", "true or false");
    else if (!today || !parse_calendar_date(*today))
        refusal = invalid("publish_status", "today", "a date");
    else if (!before)
        refusal = invalid("publish_status", "todaySecondsBefore", "a whole number");
    else if (!pending || !completed) {
        refusal = invalid("publish_status", !pending ? "pending" : "completed", "a whole number");
    } else if (*running && !(next.running = running_task(arguments, refusal))) {
        // The refusal names the field.
    }
    // Any refusal returns before status_ is touched, so a bad publish neither changes the stored
    // status nor releases the queued actions.
    if (!refusal.empty()) return CommandReply::failure(refusal);
    next.today = std::move(*today);
    next.today_seconds_before = *before;
    next.pending = *pending;
    next.completed = *completed;
    // Taken before the assignment: only the publish that creates the status drains waiting_, and
    // perform stops filling the queue once a status exists.
    const bool first = !status_;
    // A first publish always counts as changed, since an empty optional differs from any status.
    const bool changed = status_ != next;
    status_ = std::move(next);
    if (changed && status_changed_) status_changed_(*status_);
    // The page listens now: what waited for it goes out in order.
    while (first && !waiting_.empty()) {
        auto [action, answer] = std::move(waiting_.front());
        waiting_.pop_front();
        send(action, std::move(answer));
    }
    return CommandReply::null();
}

CommandReply TaskActions::answer_action(const CommandArguments& arguments) {
    const auto id = count(arguments, "id", 1);
    const std::optional<bool> ok = arguments.boolean("ok");
    if (!id) return CommandReply::failure(invalid("answer_action", "id", "a whole number"));
    if (!ok) return CommandReply::failure(invalid("answer_action", "ok", "true or false"));
    const auto found = unanswered_.find(*id);
    // An answer twice, or to nobody, changes nothing.
    if (found == unanswered_.end()) return CommandReply::null();
    // The entry is moved out and erased before the callback runs, so it is already gone if the
    // callback calls back into TaskActions.
    Answer answer = std::move(found->second);
    unanswered_.erase(found);
    // ok false with no `error` text still answers with a refusal, using the default sentence.
    answer(*ok ? std::nullopt
               : std::optional<std::string>{
                     arguments.text("error").value_or("Vorla could not do that")});
    return CommandReply::null();
}

} // namespace vorla
