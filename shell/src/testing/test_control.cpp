/*
 * Runs test script in a window's page on request over the session bus. The Eval handler finds the
 * window by label and starts the body as an async JavaScript function in its web view. The D-Bus
 * call stays open until on_script_done answers it with the result as JSON text or with the
 * script's error.
 */
#include "testing/test_control.hpp"

#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <string>

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.TestControl">
    <method name="Eval">
      <arg type="s" name="label" direction="in"/>
      <arg type="s" name="body" direction="in"/>
      <arg type="s" name="json" direction="out"/>
    </method>
  </interface>
</node>)";

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
    auto* invocation = static_cast<GDBusMethodInvocation*>(data);
    GError* error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &error);
    if (value == nullptr) {
        // take_error hands the GError to the invocation, which frees it, so it is not freed here.
        g_dbus_method_invocation_take_error(invocation, error);
        return;
    }
    g_autofree char* json = jsc_value_to_json(value, 0);
    // When no JSON text comes back, the answer is the string "null", so the reply still carries
    // one string.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", json ? json : "null"));
}

// The invocation is passed as the script's callback data, so the reply is sent later from
// on_script_done. A length of -1 makes WebKit read the body up to its terminating NUL, and no
// arguments or world name are given.
void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* windows = static_cast<GtkWindows*>(data);
    const char* label = nullptr;
    const char* body = nullptr;
    // Both strings are borrowed from parameters (&s) and stay valid only during this call.
    g_variant_get(parameters, "(&s&s)", &label, &body);
    const AppWindow* window = windows->find(label);
    if (window == nullptr) {
        g_dbus_method_invocation_return_dbus_error(invocation, "dev.vorla.TestControl.NoWindow",
                                                   "no such window");
        return;
    }
    // The body runs as an async function, so it may await and return a value.
    webkit_web_view_call_async_javascript_function(window->view, body, -1, nullptr, nullptr,
                                                   nullptr, nullptr, on_script_done, invocation);
}

} // namespace

ExportedObject export_test_control(GDBusConnection* connection, GtkWindows& windows) {
    ExportedObject exported;
    if (connection == nullptr) return exported;
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    (void)exported.publish(connection, "/dev/vorla/app/TestControl", kIntrospection, kVTable,
                           &windows);
    return exported;
}

} // namespace vorla
