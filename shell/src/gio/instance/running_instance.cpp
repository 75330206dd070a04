/*
 * Talks to another running Vorla over the session bus. It asks the bus daemon who owns a name and
 * which process that is, runs application actions through org.freedesktop.Application, and calls
 * the Export and Sync interfaces at objects below the path made from the application id. Every
 * call is synchronous, and none starts a Vorla. Quitting asks by action, then waits on a pidfd for
 * the owner's process, or polls the name when no pidfd is available.
 */
#include "gio/instance/running_instance.hpp"

#include <gio/gio.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vorla {
namespace {

// Writing the pages' storage and closing the web engine takes a moment.
constexpr int kQuitTimeoutMs = 20000;
// A large list takes the page a moment to turn into text.
constexpr int kExportTimeoutMs = 120000;

GVariant* call_bus(GDBusConnection* bus, const char* method, const std::string& name,
                   const char* reply_type) {
    // A timeout of -1 takes the bus's default; any failure, including a reply of another type,
    // gives null.
    return g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE(reply_type), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr);
}

// A handle on the owner's process that becomes readable when it has ended;
// -1 when the bus or the kernel cannot tell.
int owner_process(GDBusConnection* bus, const std::string& name) {
    g_autoptr(GVariant) reply = call_bus(bus, "GetConnectionUnixProcessID", name, "(u)");
    guint32 pid = 0;
    if (reply != nullptr) g_variant_get(reply, "(u)", &pid);
    // A pid of 0 means the bus gave none; pidfd_open itself answers -1 when it fails.
    return pid == 0 ? -1 : static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// "dev.vorla.app" is exported at "/dev/vorla/app".
std::string object_path(const std::string& application_id) {
    std::string path = "/" + application_id;
    for (char& c : path) {
        if (c == '.') c = '/';
    }
    return path;
}

} // namespace

bool name_has_owner(GDBusConnection* bus, const std::string& name) {
    g_autoptr(GVariant) reply = call_bus(bus, "NameHasOwner", name, "(b)");
    gboolean owned = FALSE;
    // A failed call counts as no owner.
    if (reply != nullptr) g_variant_get(reply, "(b)", &owned);
    return owned != FALSE;
}

namespace {

bool activate_with(GDBusConnection* bus, const std::string& application_id,
                   const std::string& action, GVariant* parameters) {
    // The platform data is an empty a{sv}, and NO_AUTO_START keeps the bus from launching a Vorla
    // to answer.
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, application_id.c_str(), object_path(application_id).c_str(),
        "org.freedesktop.Application", "ActivateAction",
        g_variant_new("(s@av@a{sv})", action.c_str(), parameters,
                      g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr);
    return reply != nullptr;
}

} // namespace

bool activate_application_action(GDBusConnection* bus, const std::string& application_id,
                                 const std::string& action) {
    // An empty av calls the action with no parameter.
    return activate_with(bus, application_id, action,
                         g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
}

namespace {

// Without a process handle: until the name has no owner any more.
bool wait_for_name_to_go(GDBusConnection* bus, const std::string& name) {
    constexpr int kStepMs = 50;
    // At 50 ms a step, this asks up to 400 times over the 20000 ms quit timeout.
    for (int waited = 0; waited < kQuitTimeoutMs; waited += kStepMs) {
        if (!name_has_owner(bus, name)) return true;
        g_usleep(gulong{kStepMs} * 1000);
    }
    return false;
}

} // namespace

std::optional<std::string> ask_running_instance_to_export(GDBusConnection* bus,
                                                          const std::string& application_id,
                                                          const ExportRequest& request) {
    // Without a bus, the reason is given at once, the same as for a Vorla that cannot be reached.
    if (bus == nullptr) return std::string{"cannot reach the running Vorla"};
    const auto day = [](const std::optional<CalendarDate>& date) {
        // An open end of the range is sent as an empty string.
        return date ? format_calendar_date(*date) : std::string{};
    };
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, application_id.c_str(), (object_path(application_id) + "/Export").c_str(),
        "dev.vorla.Export", "Export",
        g_variant_new("(ssss)", request.file.c_str(), day(request.from).c_str(),
                      day(request.to).c_str(), request.format.c_str()),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kExportTimeoutMs, nullptr, &error);
    // error is set whenever reply is null; stripping the remote error leaves the service's own
    // message for the user.
    if (reply != nullptr) return std::nullopt;
    g_dbus_error_strip_remote_error(error);
    return std::string{error->message};
}

std::optional<std::string> ask_running_instance_to_sync(GDBusConnection* bus,
                                                        const std::string& application_id,
                                                        const std::optional<std::string>& folder) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, application_id.c_str(), (object_path(application_id) + "/Sync").c_str(),
        "dev.vorla.Sync", "SetFolder", g_variant_new("(s)", folder.value_or("").c_str()), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &error);
    if (reply != nullptr) return std::nullopt;
    g_dbus_error_strip_remote_error(error);
    return std::string{error->message};
}

bool instance_running(const std::string& application_id) {
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // No session bus counts as no Vorla running.
    return bus != nullptr && name_has_owner(bus, application_id);
}

QuitOutcome quit_running_instance(const std::string& application_id, const std::string& action) {
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr || !name_has_owner(bus, application_id)) return QuitOutcome::NotRunning;
    // Its name goes before the process has finished writing, so the process
    // itself is what is waited for.
    const int process = owner_process(bus, application_id);
    QuitOutcome outcome = QuitOutcome::Quit;
    if (!activate_application_action(bus, application_id, action)) {
        // Refused, unless it went away while being asked.
        outcome =
            name_has_owner(bus, application_id) ? QuitOutcome::Refused : QuitOutcome::NotRunning;
    } else if (process >= 0) {
        // The pidfd becomes readable when the process ends, and poll then answers 1; a 0 on
        // timeout or a -1 on error are both taken as still running.
        pollfd ended{process, POLLIN, 0};
        if (poll(&ended, 1, kQuitTimeoutMs) != 1) outcome = QuitOutcome::StillRunning;
    } else if (!wait_for_name_to_go(bus, application_id)) {
        outcome = QuitOutcome::StillRunning;
    }
    // The pidfd is closed on every path once it was opened, refused and timed-out asks included.
    if (process >= 0) close(process);
    return outcome;
}

} // namespace vorla
