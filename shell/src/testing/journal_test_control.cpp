/*
 * Serves the OnDisk call on the session bus. The handler looks a journal up by the name it is
 * given and answers its newest revision on disk as a signed 64-bit integer, or the NoJournal error
 * for an unknown name. Without a connection nothing is published.
 */
#include "testing/journal_test_control.hpp"

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.TestControl.Journal">
    <method name="OnDisk">
      <arg type="s" name="name" direction="in"/>
      <arg type="x" name="revision" direction="out"/>
    </method>
  </interface>
</node>)";

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    const auto* journals = static_cast<const JournalCommands*>(data);
    const char* name = nullptr;
    g_variant_get(parameters, "(&s)", &name);
    const Journal* journal = journals->find(name);
    if (journal == nullptr) {
        g_dbus_method_invocation_return_dbus_error(invocation, "dev.vorla.TestControl.NoJournal",
                                                   "no such journal");
        return;
    }
    // -1 while nothing was written since start.
    const gint64 revision = journal->on_disk().value_or(-1);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(x)", revision));
}

} // namespace

ExportedObject export_journal_test_control(GDBusConnection* connection,
                                           const JournalCommands& journals) {
    ExportedObject exported;
    if (connection == nullptr) return exported;
    // The table is static because the bus keeps pointing at it. The commands go in as the
    // handler's data, cast from const only to fit the untyped pointer and read as const again in
    // the handler.
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    (void)exported.publish(connection, "/dev/vorla/app/TestControl", kIntrospection, kVTable,
                           const_cast<JournalCommands*>(&journals));
    return exported;
}

} // namespace vorla
