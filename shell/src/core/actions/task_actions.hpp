#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/actions/task_status.hpp"
#include "core/commands/dispatcher.hpp"

namespace vorla {

// What scripts, the command line and the desktop ask of the task list; the
// page does it through its store, under the same rules as its own controls.
struct TaskAction {
    std::string action; // "start", "stop", "toggle" or "add"
    std::optional<std::string> name;
    std::optional<std::string> date; // YYYY-MM-DD
    bool operator==(const TaskAction&) const = default;
};

// Why the action cannot be sent at all (an unknown action, a date that is not
// a day, a name where none belongs); nothing when it can.
std::optional<std::string> check_task_action(const TaskAction& action);

// The script that hands `action` to the main page; `id` when an answer is
// awaited through `answer_action`.
std::string action_event_script(const TaskAction& action, std::optional<std::int64_t> id);

// The shell's side of the page's actions and status: sends actions to the
// page and routes its answers back, and keeps the status the page publishes,
// so that asking for it never wakes the page. Actions wait until the page has
// published once: before that, nothing listens to them.
class TaskActions {
public:
    // Nothing on success, or the page's sentence for the user.
    using Answer = std::function<void(std::optional<std::string> refusal)>;
    using RunScript = std::function<void(const std::string& script)>;
    using StatusChanged = std::function<void(const TaskStatus&)>;

    explicit TaskActions(RunScript run_in_page) : run_in_page_{std::move(run_in_page)} {}

    // `action` must have passed check_task_action.
    void perform(const TaskAction& action, Answer answer);
    // The same without waiting for an answer (the desktop's "New Task").
    void tell(const TaskAction& action) { perform(action, nullptr); }
    // `publish_status` and `answer_action`.
    void register_with(CommandDispatcher& dispatcher);
    [[nodiscard]] const std::optional<TaskStatus>& status() const { return status_; }
    void on_status_changed(StatusChanged listener) { status_changed_ = std::move(listener); }

private:
    CommandReply publish_status(const CommandArguments& arguments);
    CommandReply answer_action(const CommandArguments& arguments);
    void send(const TaskAction& action, Answer answer);

    RunScript run_in_page_;
    StatusChanged status_changed_;
    std::optional<TaskStatus> status_;
    std::deque<std::pair<TaskAction, Answer>> waiting_;
    std::map<std::int64_t, Answer> unanswered_;
    std::int64_t next_id_ = 1;
};

} // namespace vorla
