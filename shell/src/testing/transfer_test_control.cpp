/*
 * Serves the Transfer interface over the session bus. One handler dispatches on the method name,
 * either to the canned dialogs or to the change_day callback, both bundled in a Targets record.
 * ChangeDay answers only when its callback reports the backup done.
 */
#include "testing/transfer_test_control.hpp"

#include <string>
#include <utility>

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.TestControl.Transfer">
    <method name="AnswerNextDialog">
      <arg type="s" name="path" direction="in"/>
      <arg type="b" name="cancel" direction="in"/>
    </method>
    <method name="DialogShown">
      <arg type="s" name="shown" direction="out"/>
    </method>
    <method name="ChangeDay">
      <arg type="s" name="date" direction="in"/>
    </method>
  </interface>
</node>)";

struct Targets {
    CannedDialogs& dialogs;
    ChangeDay change_day;
};

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* targets = static_cast<Targets*>(data);
    const std::string name{method};
    if (name == "AnswerNextDialog") {
        const char* path = nullptr;
        gboolean cancel = FALSE;
        g_variant_get(parameters, "(&sb)", &path, &cancel);
        // When cancel is set, the path is dropped. The answer waits until the next dialog is
        // opened.
        targets->dialogs.answer_next(cancel ? std::nullopt : std::optional<std::string>{path});
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "DialogShown") {
        // Until a canned dialog has been answered, this is the empty string.
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(s)", targets->dialogs.shown().c_str()));
    } else {
        const char* text = nullptr;
        g_variant_get(parameters, "(&s)", &text);
        const auto day = parse_calendar_date(text);
        if (!day) {
            g_dbus_method_invocation_return_dbus_error(invocation, "dev.vorla.TestControl.BadDate",
                                                       "expected YYYY-MM-DD");
            return;
        }
        // The invocation stays open and is answered from the done callback, so the test's call
        // returns only once that day's backup has finished.
        targets->change_day(
            *day, [invocation] { g_dbus_method_invocation_return_value(invocation, nullptr); });
    }
}

} // namespace

ExportedObject export_transfer_test_control(GDBusConnection* connection, CannedDialogs& dialogs,
                                            ChangeDay change_day) {
    ExportedObject exported;
    if (connection == nullptr) return exported;
    // The vtable and the targets are function-local statics, so the bus can keep using them.
    // targets is built by the first call only, and any later call reuses that call's dialogs and
    // change_day.
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    // Published once in the process's life; the targets outlast it.
    static Targets targets{dialogs, std::move(change_day)};
    (void)exported.publish(connection, "/dev/vorla/app/TestControl/Transfer", kIntrospection,
                           kVTable, &targets);
    return exported;
}

} // namespace vorla
