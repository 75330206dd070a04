/*
 * Carries out command-line requests by calling the instance that owns the application id on the
 * session bus. run_cli_command picks the path. Status requests go straight to a single fetch or to
 * a StatusWatch and never start an instance. Task and application actions first start one through
 * the caller's callback and poll until it owns its name. Task actions become a method name plus a
 * parameter tuple and go through call_tasks, which retries while the owner holds its name but does
 * not yet serve the Tasks object. StatusWatch keeps the last status and the last printed line, and
 * reprints from the Changed signal, name appearance and vanishing, and a one-shot timer.
 */
#include "gio/instance/tasks_client.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/actions/task_status.hpp"
#include "gio/instance/running_instance.hpp"
#include "gio/instance/tasks_service.hpp"
#include "glib/log.hpp"
#include "glib/source_id.hpp"

namespace vorla {
namespace {

// A fresh Vorla registers its name within a second or two; a slow disk more.
constexpr int kStartTimeoutMs = 30000;
// The page answers at once, once it has loaded.
constexpr int kActionTimeoutMs = 60000;

// g_get_real_time gives microseconds, so dividing by 1000 gives milliseconds since the epoch.
EpochMs wall_clock() { return g_get_real_time() / 1000; }

// Until the Vorla started as `process` owns `name`; false when it ended first.
bool wait_for_name(GDBusConnection* bus, const std::string& name, int process) {
    // At 25 ms per step the loop makes at most 30000 / 25 = 1200 checks before giving up.
    constexpr int kStepMs = 25;
    for (int waited = 0; waited < kStartTimeoutMs; waited += kStepMs) {
        if (name_has_owner(bus, name)) return true;
        // A Vorla that cannot start (no display) ends at once; one that found
        // another already running ends too, once that one owns the name.
        if (waitpid(process, nullptr, WNOHANG) == process) return name_has_owner(bus, name);
        g_usleep(gulong{kStepMs} * 1000);
    }
    // Timed out with the child still running and the name still unowned.
    return false;
}

// Turns a failed call into an exit status. INVALID_ARGS, which the service sends when
// check_task_action refuses, is a usage error (exit 2) and goes through report_problem. Any other
// error, such as a refusal from the page, prints the bare message and gives kRefusedExitCode.
int report(GError* error) {
    const bool usage = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS);
    // Removes the remote error name that GDBus puts in front of the message, so the user sees only
    // the service's text.
    g_dbus_error_strip_remote_error(error);
    if (usage) {
        report_problem(error->message);
    } else {
        std::fprintf(stderr, "%s\n", error->message);
    }
    return usage ? 2 : kRefusedExitCode;
}

// Only Start and Add take arguments. An absent name or date is sent as an empty string, which the
// service treats as not given. Stop and Toggle get nullptr, meaning no parameters.
GVariant* task_call(const TaskAction& action) {
    const std::string name = action.name.value_or("");
    const std::string date = action.date.value_or("");
    if (action.action == "start") return g_variant_new("(s)", name.c_str());
    if (action.action == "add") return g_variant_new("(ss)", name.c_str(), date.c_str());
    return nullptr;
}

// Any action other than start, add or stop falls through to Toggle.
const char* method_of(const TaskAction& action) {
    if (action.action == "start") return "Start";
    if (action.action == "add") return "Add";
    return action.action == "stop" ? "Stop" : "Toggle";
}

// Whether the error says the Vorla that owns the name does not serve its
// tasks yet: it owns its name a moment before, while it starts up.
bool not_served_yet(const GError* error) {
    // Any other error, such as a refusal, a timeout or no owner at all, ends call_tasks at once.
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
}

// The call, made again while the running Vorla is still starting up.
GVariant* call_tasks(GDBusConnection* bus, const std::string& id, const char* method,
                     GVariant* parameters, const GVariantType* reply_type, GError** error) {
    // The tuple from task_call is floating and would be consumed by the first call. Sinking it
    // keeps it alive across every retry, and the unref at the end drops that reference.
    if (parameters != nullptr) g_variant_ref_sink(parameters);
    constexpr int kStepMs = 25;
    GVariant* reply = nullptr;
    for (int waited = 0; waited < kStartTimeoutMs; waited += kStepMs) {
        // A GError must be null before it is filled again, so each attempt starts from a cleared
        // error.
        g_clear_error(error);
        // NO_AUTO_START keeps the bus from activating an instance. A status request with no owner
        // therefore fails at once with an error that is not retried.
        reply = g_dbus_connection_call_sync(bus, id.c_str(), kTasksPath, kTasksInterface, method,
                                            parameters, reply_type, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                            kActionTimeoutMs, nullptr, error);
        // Stops on a reply or on any error other than the not-yet-served ones. The last error
        // stays in *error for the caller.
        if (reply != nullptr || !not_served_yet(*error)) break;
        g_usleep(gulong{kStepMs} * 1000);
    }
    if (parameters != nullptr) g_variant_unref(parameters);
    return reply;
}

// Gives 0 when the method replied, otherwise the exit code that report derives from the error.
int run_task_action(GDBusConnection* bus, const std::string& id, const TaskAction& action) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        call_tasks(bus, id, method_of(action), task_call(action), nullptr, &error);
    return reply != nullptr ? 0 : report(error);
}

// The status once, or nothing when no Vorla answers.
std::optional<TaskStatus> fetch_status(GDBusConnection* bus, const std::string& id) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        call_tasks(bus, id, "Status", nullptr, G_VARIANT_TYPE("(a{sv})"), &error);
    if (reply == nullptr) return std::nullopt;
    // Unwraps the one-element tuple to the a{sv} that status_from_variant reads.
    g_autoptr(GVariant) dictionary = g_variant_get_child_value(reply, 0);
    return status_from_variant(dictionary);
}

// Output is chosen by precedence: JSON first, then the user's template, then the default line.
// Each form is given the same `now`.
std::string status_text(const StatusRequest& request, const TaskStatus& status, EpochMs now) {
    if (request.json) return status_json(status, now);
    if (request.format) return status_from_template(*request.format, status, now);
    return status_line(status, now);
}

// Prints a line whenever the status or its clock's reading changes; wakes
// only for the running Vorla's signals and, while a timer runs, each second.
class StatusWatch {
public:
    StatusWatch(GDBusConnection* bus, std::string id, StatusRequest request)
        : bus_{bus}, id_{std::move(id)}, request_{std::move(request)} {}

    // Subscribes to Changed from the owner of id_ and watches the name, then blocks in a main
    // loop. Nothing in the class quits the loop, so it runs until the process is ended.
    void run() {
        g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
        const guint signal = g_dbus_connection_signal_subscribe(
            bus_, id_.c_str(), kTasksInterface, "Changed", kTasksPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, on_changed, this, nullptr);
        // Watching a name calls on_appeared or on_vanished right away for the current state, and
        // that call prints the first line.
        const guint watch =
            g_bus_watch_name_on_connection(bus_, id_.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE,
                                           on_appeared, on_vanished, this, nullptr);
        g_main_loop_run(loop);
        g_bus_unwatch_name(watch);
        g_dbus_connection_signal_unsubscribe(bus_, signal);
    }

private:
    static void on_changed(GDBusConnection*, const char*, const char*, const char*, const char*,
                           GVariant* parameters, gpointer self) {
        // The signal carries the same (a{sv}) tuple that Status returns.
        g_autoptr(GVariant) dictionary = g_variant_get_child_value(parameters, 0);
        static_cast<StatusWatch*>(self)->show(status_from_variant(dictionary));
    }
    static void on_appeared(GDBusConnection*, const char*, const char*, gpointer self) {
        auto* watch = static_cast<StatusWatch*>(self);
        // Reads afresh whenever an owner appears. If the read fails, a default TaskStatus is shown
        // instead.
        watch->show(fetch_status(watch->bus_, watch->id_).value_or(TaskStatus{}));
    }
    static void on_vanished(GDBusConnection*, const char*, gpointer self) {
        // With no owner, a default TaskStatus is shown.
        static_cast<StatusWatch*>(self)->show(TaskStatus{});
    }
    static gboolean on_step(gpointer self) {
        auto* watch = static_cast<StatusWatch*>(self);
        // GLib removes this source itself after G_SOURCE_REMOVE, so step_ is only made to forget
        // it before show sets the next one.
        watch->step_.forget();
        watch->show(watch->status_);
        return G_SOURCE_REMOVE;
    }

    // Stores the status and prints only when the rendered text differs from printed_. It then
    // rearms at most one timer, for the moment next_step_after names; when that is nothing, no
    // timer runs.
    void show(TaskStatus status) {
        status_ = std::move(status);
        const EpochMs now = wall_clock();
        const std::string line = status_text(request_, status_, now);
        if (line != printed_) {
            printed_ = line;
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
        step_.reset();
        if (auto next = next_step_after(status_, now)) {
            // The delay is the gap in ms. For example, a next moment of 1000600 with now at
            // 1000000 gives a 600 ms timeout.
            step_.reset(g_timeout_add(static_cast<guint>(*next - now), on_step, this));
        }
    }

    GDBusConnection* bus_;
    std::string id_;
    StatusRequest request_;
    TaskStatus status_;
    // Empty until the first print, so the first status is always printed, even when its text is
    // empty.
    std::optional<std::string> printed_;
    // The pending one-shot timer; show resets it before arming a new one, so at most one runs.
    SourceId step_;
};

// Watch mode returns 0 once the loop ends. A one-shot read with no answering instance exits with
// kNotRunningExitCode and never starts one.
int run_status(GDBusConnection* bus, const std::string& id, const StatusRequest& request) {
    if (request.watch) {
        StatusWatch{bus, id, request}.run();
        return 0;
    }
    const std::optional<TaskStatus> status = fetch_status(bus, id);
    if (!status) {
        std::fprintf(stderr, "Vorla is not running.\n");
        return kNotRunningExitCode;
    }
    std::printf("%s\n", status_text(request, *status, wall_clock()).c_str());
    return 0;
}

} // namespace

int run_cli_command(const CliCommand& command, const std::string& application_id,
                    const std::function<int()>& start_vorla) {
    // Without a session bus nothing can be reached, so every command is refused.
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        report_problem("no session bus to reach Vorla on");
        return kRefusedExitCode;
    }
    // Handled before the ownership check, so a status request never starts an instance.
    if (const auto* status = std::get_if<StatusRequest>(&command)) {
        return run_status(bus, application_id, *status);
    }
    if (!name_has_owner(bus, application_id)) {
        // start_vorla gives the child's process id, or a negative value on failure. wait_for_name
        // then waits until that child, or an instance already running, owns the name.
        const int process = start_vorla();
        if (process < 0 || !wait_for_name(bus, application_id, process)) {
            report_problem("Vorla could not be started");
            return kRefusedExitCode;
        }
    }
    if (const auto* action = std::get_if<TaskAction>(&command)) {
        return run_task_action(bus, application_id, *action);
    }
    // Any command that is neither a status request nor a task action holds an application action
    // name.
    if (!activate_application_action(bus, application_id, std::get<std::string>(command))) {
        report_problem("the running Vorla did not answer");
        return kRefusedExitCode;
    }
    return 0;
}

} // namespace vorla
