"""A tray host for the idle benchmark: owns the StatusNotifierWatcher name
and, as desktop panels do, reads every property of a registered item again
on each of its New* signals (KDE's and XFCE's way); the label of
XAyatanaNewLabel comes with the signal (GNOME's way). Prints one line per
signal, "SECONDS SIGNAL TITLE", so the benchmark can tell how often the title
really changed."""

import sys
import time

from gi.repository import Gio, GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>"""


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def reread(sender, signal):
        reply = bus.call_sync(sender, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
                              GLib.Variant("(s)", (ITEM,)), None, Gio.DBusCallFlags.NONE, 2000, None)
        # The running title travels in the tooltip's body; the Title is the app's name.
        title = reply.unpack()[0].get("ToolTip", ("", [], "", ""))[3]
        print(f"{time.monotonic():.3f} {signal} {title}", flush=True)

    def on_signal(connection, sender, path, interface, signal, parameters):
        if signal == "XAyatanaNewLabel":
            print(f"{time.monotonic():.3f} {signal} {parameters.unpack()[0]}", flush=True)
        elif signal.startswith("New"):
            reread(sender, signal)

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            bus.signal_subscribe(sender, ITEM, None, "/StatusNotifierItem", None, Gio.DBusSignalFlags.NONE,
                                 on_signal)
            reread(sender, "Registered")
        invocation.return_value(None)

    def on_property(connection, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", [])
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    bus.register_object(PATH, info, on_call, on_property, None)
    loop = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("ready", flush=True), lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    sys.exit(main())
