/*
 * Exposes task control on the session bus and converts task status to and from the a{sv}
 * dictionary the bus carries. publish exports the object with the introspection below. It records
 * the connection and hooks status changes to the Changed signal only when exported_.publish
 * returns false. Method calls are parsed into a TaskAction, checked by check_task_action, and
 * handed to the actions with a callback that completes the invocation later; Status is answered at
 * once. status_to_variant and status_from_variant must agree on key names and types, because the
 * client reads back what the service writes.
 */
#include "gio/instance/tasks_service.hpp"

#include <string>

namespace vorla {
namespace {

// Must match what call parses: Start and Add take strings, Stop and Toggle take none, and Status
// returns a{sv}.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.Tasks">
    <method name="Start"><arg type="s" name="name" direction="in"/></method>
    <method name="Stop"/>
    <method name="Toggle"/>
    <method name="Add">
      <arg type="s" name="name" direction="in"/>
      <arg type="s" name="date" direction="in"/>
    </method>
    <method name="Status"><arg type="a{sv}" name="status" direction="out"/></method>
    <signal name="Changed"><arg type="a{sv}" name="status"/></signal>
  </interface>
</node>)";

EpochMs wall_clock() { return g_get_real_time() / 1000; }

// Null or empty text counts as not given, so an empty Start name or Add date reaches the action as
// nullopt.
std::optional<std::string> given(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::string{text};
}

void add_text(GVariantBuilder* builder, const char* key, const std::string& value) {
    g_variant_builder_add(builder, "{sv}", key, g_variant_new_string(value.c_str()));
}

void add_count(GVariantBuilder* builder, const char* key, std::int64_t value) {
    g_variant_builder_add(builder, "{sv}", key, g_variant_new_int64(value));
}

// A missing or wrongly typed key reads as an empty string. The &s format borrows from the dict, so
// the text is copied into a std::string before the dict is freed.
std::string text_of(GVariantDict* dict, const char* key) {
    const char* value = nullptr;
    return g_variant_dict_lookup(dict, key, "&s", &value) ? std::string{value} : std::string{};
}

// A missing key or a value that is not an int64 reads as 0.
std::int64_t count_of(GVariantDict* dict, const char* key) {
    gint64 value = 0;
    return g_variant_dict_lookup(dict, key, "x", &value) ? value : 0;
}

} // namespace

// Returns a floating vardict. With no status, a default TaskStatus is published, so running is
// false.
GVariant* status_to_variant(const std::optional<TaskStatus>& status, EpochMs now) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    const TaskStatus shown = status.value_or(TaskStatus{});
    g_variant_builder_add(&builder, "{sv}", "running",
                          g_variant_new_boolean(shown.running.has_value()));
    // Task keys are written only while a task runs, matching the reader, which fills them only
    // when running is true.
    if (shown.running) {
        add_text(&builder, "id", shown.running->id);
        add_text(&builder, "name", shown.running->name);
        add_text(&builder, "date", shown.running->date);
        // seconds and today are computed at `now`. status_from_variant ignores them and keeps only
        // the stored parts: seconds-before, started-at and today-before.
        add_count(&builder, "seconds", running_seconds_at(shown, now));
        add_count(&builder, "seconds-before", shown.running->seconds_before);
        add_count(&builder, "started-at", shown.running->started_at);
    }
    add_text(&builder, "today-date", shown.today);
    add_count(&builder, "today", today_seconds_at(shown, now));
    add_count(&builder, "today-before", shown.today_seconds_before);
    add_count(&builder, "pending", shown.pending);
    add_count(&builder, "completed", shown.completed);
    return g_variant_builder_end(&builder);
}

// Any key that is missing reads as empty or zero, so an empty dictionary gives a default status.
TaskStatus status_from_variant(GVariant* dictionary) {
    g_autoptr(GVariantDict) dict = g_variant_dict_new(dictionary);
    TaskStatus status;
    gboolean running = FALSE;
    if (g_variant_dict_lookup(dict, "running", "b", &running) && running) {
        status.running =
            RunningTask{text_of(dict, "id"), text_of(dict, "name"), text_of(dict, "date"),
                        count_of(dict, "seconds-before"), count_of(dict, "started-at")};
    }
    status.today = text_of(dict, "today-date");
    status.today_seconds_before = count_of(dict, "today-before");
    status.pending = count_of(dict, "pending");
    status.completed = count_of(dict, "completed");
    return status;
}

void TasksService::publish(GDBusConnection* connection) {
    if (connection == nullptr) return;
    // Serves method calls only; there are no property handlers.
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    if (exported_.publish(connection, kTasksPath, kIntrospection, kVTable, this)) return;
    connection_ = connection;
    actions_.on_status_changed([this](const TaskStatus& status) { emit_changed(status); });
}

void TasksService::on_method_call(GDBusConnection*, const char*, const char*, const char*,
                                  const char* method, GVariant* parameters,
                                  GDBusMethodInvocation* invocation, gpointer self) {
    static_cast<TasksService*>(self)->call(method, parameters, invocation);
}

void TasksService::call(const char* method, GVariant* parameters,
                        GDBusMethodInvocation* invocation) {
    // Status is answered at once with the current status. Every other method is answered from
    // perform's callback.
    const std::string name{method};
    if (name == "Status") {
        // @a{sv} takes the floating dictionary into the reply tuple.
        g_dbus_method_invocation_return_value(
            invocation,
            g_variant_new("(@a{sv})", status_to_variant(actions_.status(), wall_clock())));
        return;
    }
    TaskAction action;
    const char* task = nullptr;
    const char* date = nullptr;
    if (name == "Start") {
        // GDBus checks incoming arguments against the introspection before dispatching, so these
        // formats match. &s borrows the strings from parameters.
        g_variant_get(parameters, "(&s)", &task);
        action = {"start", given(task), std::nullopt};
    } else if (name == "Add") {
        g_variant_get(parameters, "(&s&s)", &task, &date);
        // An empty name goes to the page, which refuses it in its own words.
        action = {"add", std::string{task}, given(date)};
    } else {
        // Only introspected methods are dispatched, so any other name here is Stop or Toggle.
        action = {name == "Stop" ? "stop" : "toggle", std::nullopt, std::nullopt};
    }
    // A refusal goes back as INVALID_ARGS, which the client reports as a usage error with exit 2.
    if (auto refusal = check_task_action(action)) {
        g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR,
                                                      G_DBUS_ERROR_INVALID_ARGS, refusal->c_str());
        return;
    }
    // The invocation stays open until perform calls back. A refusal goes out as kTasksRefused with
    // the page's text; success goes out as an empty reply.
    actions_.perform(action, [invocation](std::optional<std::string> refusal) {
        if (refusal) {
            g_dbus_method_invocation_return_dbus_error(invocation, kTasksRefused, refusal->c_str());
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    });
}

// Does nothing until publish has recorded a connection. A null destination sends the signal to
// every subscriber.
void TasksService::emit_changed(const TaskStatus& status) {
    if (connection_ == nullptr) return;
    g_dbus_connection_emit_signal(
        connection_, nullptr, kTasksPath, kTasksInterface, "Changed",
        g_variant_new("(@a{sv})", status_to_variant(status, wall_clock())), nullptr);
}

} // namespace vorla
