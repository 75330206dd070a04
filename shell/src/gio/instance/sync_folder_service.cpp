/*
 * Publishes the dev.vorla.Sync interface, whose one method SetFolder hands a folder path to a
 * SetSyncFolder callback. When the callback gives a reason, the call is answered with it as a
 * dev.vorla.Sync.Failed error.
 */
#include "gio/instance/sync_folder_service.hpp"

#include <utility>

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.Sync">
    <method name="SetFolder">
      <arg type="s" name="folder" direction="in"/>
    </method>
  </interface>
</node>)";

constexpr const char* kFailed = "dev.vorla.Sync.Failed";

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    const char* folder = nullptr;
    // "(&s)" borrows the string from parameters, so folder is valid only during this call; an
    // empty string means stop syncing.
    g_variant_get(parameters, "(&s)", &folder);
    std::optional<std::string> chosen;
    if (*folder != '\0') chosen = folder;
    // Relative to the asking process's folder, which this one does not know.
    if (chosen && !g_path_is_absolute(folder)) {
        g_dbus_method_invocation_return_dbus_error(invocation, kFailed,
                                                   "the folder must be given with its full path");
        return;
    }
    if (auto error = (*static_cast<SetSyncFolder*>(data))(std::move(chosen))) {
        g_dbus_method_invocation_return_dbus_error(invocation, kFailed, error->c_str());
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

} // namespace

ExportedObject publish_sync_folder_service(GDBusConnection* connection, SetSyncFolder set) {
    ExportedObject exported;
    if (connection == nullptr) return exported;
    // Only method calls are served; the interface has no properties to get or set.
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    // Lives as long as the process: the service is published once, at start-up.
    static SetSyncFolder target;
    // A later call would replace the callback that any earlier publication points to.
    target = std::move(set);
    (void)exported.publish(connection, kSyncFolderPath, kIntrospection, kVTable, &target);
    return exported;
}

} // namespace vorla
