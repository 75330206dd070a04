/*
 * Decides whether a bus peer is waybar: it asks the bus daemon for the sender's process id, then
 * reads that process's name from /proc. Any failure along the way answers false.
 */
#include "gio/tray/host_points.hpp"

#include <fstream>
#include <string>

namespace vorla {
namespace {

constexpr int kAnswerWithin = 500; // ms; a host that does not say is taken at its word

std::string process_name(guint32 pid) {
    std::ifstream comm{"/proc/" + std::to_string(pid) + "/comm"};
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

bool host_sends_widget_points(GDBusConnection* connection, const char* sender) {
    if (connection == nullptr || sender == nullptr) return false;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kAnswerWithin, nullptr, nullptr);
    if (reply == nullptr) return false;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    // A pid whose comm file cannot be read yields an empty name, so the answer is false.
    return process_name(pid) == "waybar";
}

} // namespace vorla
