#pragma once

#include <gio/gio.h>

#include <optional>

#include "core/actions/task_actions.hpp"
#include "core/actions/task_status.hpp"
#include "gio/dbus/exported_object.hpp"

namespace vorla {

inline constexpr const char* kTasksPath = "/dev/vorla/app/Tasks";
inline constexpr const char* kTasksInterface = "dev.vorla.Tasks";
// A page refusal (a duplicate name); the message is the page's own.
inline constexpr const char* kTasksRefused = "dev.vorla.Tasks.Refused";

// The status as the bus carries it (a{sv}): running, id, name, date,
// seconds, seconds-before, started-at (epoch ms), today-date, today,
// today-before, pending, completed. Nothing published yet reads as nothing
// running.
GVariant* status_to_variant(const std::optional<TaskStatus>& status, EpochMs now);
TaskStatus status_from_variant(GVariant* dictionary);

// Serves dev.vorla.Tasks: Start(s name) (empty: the task that ran last),
// Stop(), Toggle(), Add(s name, s date) (empty date: today), Status() ->
// a{sv}, and the Changed(a{sv}) signal whenever the page publishes a new
// status. Arguments are checked before the page hears of them.
class TasksService {
public:
    explicit TasksService(TaskActions& actions) : actions_{actions} {}
    void publish(GDBusConnection* connection);

private:
    static void on_method_call(GDBusConnection*, const char*, const char*, const char*,
                               const char* method, GVariant* parameters,
                               GDBusMethodInvocation* invocation, gpointer self);
    void call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation);
    void emit_changed(const TaskStatus& status);

    TaskActions& actions_;
    ExportedObject exported_;
    GDBusConnection* connection_ = nullptr;
};

} // namespace vorla
