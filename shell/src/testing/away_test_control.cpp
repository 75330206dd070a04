#include "testing/away_test_control.hpp"

#include <gio/gio.h>

namespace vorla {
namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="dev.vorla.AwayTestControl">
    <method name="SetThreshold">
      <arg type="u" name="milliseconds" direction="in"/>
    </method>
  </interface>
</node>)";

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    guint32 ms = 0;
    g_variant_get(parameters, "(u)", &ms);
    static_cast<AwayServices*>(data)->set_threshold_override(
        ms == 0 ? std::nullopt : std::optional{std::chrono::milliseconds{ms}});
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

} // namespace

ExportedObject export_away_test_control(AwayServices& away) {
    ExportedObject exported;
    // Held for the process's life: the shared connection goes, with its
    // objects, when its last reference does, and this runs before the
    // application holds one.
    static GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return exported;
    static const GDBusInterfaceVTable kVTable{on_method_call, nullptr, nullptr, {}};
    (void)exported.publish(bus, "/dev/vorla/app/AwayTestControl", kIntrospection, kVTable, &away);
    return exported;
}

} // namespace vorla
