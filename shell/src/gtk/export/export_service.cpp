/*
 * Publishes the D-Bus object through which a later `vorla --export` process asks this running
 * instance for an export. on_method_call turns the four strings into an ExportRequest, checks that
 * the file path is absolute and that the main window exists, then has the main page make the text
 * while this process writes it. The invocation is answered only from export_from_page's callback.
 * Every refusal or failure comes back as a dev.vorla.Export.Failed error whose message is a
 * sentence for the user.
 */
#include "gtk/export/export_service.hpp"

#include <string>
#include <variant>

#include "core/app/config.hpp"
#include "core/app/export_request.hpp"
#include "gtk/export/page_export.hpp"

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.Export">
    <method name="Export">
      <arg type="s" name="file" direction="in"/>
      <arg type="s" name="from" direction="in"/>
      <arg type="s" name="to" direction="in"/>
      <arg type="s" name="format" direction="in"/>
    </method>
  </interface>
</node>)";

constexpr const char* kFailed = "dev.vorla.Export.Failed";

// Handed to every method call as user data, so the windows and files it refers to must outlive the
// published object.
struct Service {
    GtkWindows& windows;
    Files& files;
};

// D-Bus strings cannot be absent, so an empty string stands for an option not given: "" gives
// nothing and "csv" gives "csv".
std::optional<std::string> given(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::string{text};
}

void refuse(GDBusMethodInvocation* invocation, const std::string& message) {
    g_dbus_method_invocation_return_dbus_error(invocation, kFailed, message.c_str());
}

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* service = static_cast<Service*>(data);
    const char* file = nullptr;
    const char* from = nullptr;
    const char* to = nullptr;
    const char* format = nullptr;
    // The &s format borrows the strings from parameters without copying, so they are only valid
    // during this call.
    g_variant_get(parameters, "(&s&s&s&s)", &file, &from, &to, &format);
    const auto read =
        read_export_options({std::string{file}, given(from), given(to), given(format)});
    // No result means no file was named; a result holding an ExportRefusal carries the reason,
    // which is sent back as is.
    const auto* request = read ? std::get_if<ExportRequest>(&*read) : nullptr;
    if (request == nullptr) {
        refuse(invocation, read ? std::get<ExportRefusal>(*read) : "no file to export to");
        return;
    }
    // Relative to the asking process's folder, which this one does not know.
    if (!g_path_is_absolute(file)) {
        refuse(invocation, "the file must be given with its full path");
        return;
    }
    // Without the main window there is no page to make the text.
    const AppWindow* main = service->windows.find(kMainLabel);
    if (main == nullptr) {
        refuse(invocation, "Vorla is busy; try again in a moment");
        return;
    }
    // The caller's method call stays unanswered until the page has made the text and the file is
    // written or has failed.
    export_from_page(main->view, *request, service->files,
                     [invocation](const std::optional<std::string>& error) {
                         if (error) return refuse(invocation, *error);
                         g_dbus_method_invocation_return_value(invocation, nullptr);
                     });
}

} // namespace

ExportedObject publish_export_service(GDBusConnection* connection, GtkWindows& windows,
                                      Files& files) {
    ExportedObject exported;
    // Without a bus connection an empty ExportedObject is returned and nothing is published.
    if (connection == nullptr) return exported;
    // Static so the vtable stays valid for as long as the registration exists.
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    // Lives as long as the process: the service is published once, at start-up.
    static Service service{windows, files};
    (void)exported.publish(connection, kExportPath, kIntrospection, kVTable, &service);
    return exported;
}

} // namespace vorla
