"""A stand-in for the desktop's settings portal on a test's private bus: it
answers org.freedesktop.appearance color-scheme and announces changes. Runs
as its own process; the test writes new values to its standard input."""

import os
import subprocess
import sys

from gi.repository import Gio, GLib

from fake_service import interface, method, node, signal, serve

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
XML = node(interface(
    "org.freedesktop.portal.Settings",
    method("ReadOne", ["s namespace", "s key"], ["v value"]),
    method("Read", ["s namespace", "s key"], ["v value"]),
    signal("SettingChanged", "s namespace", "s key", "v value")))

APPEARANCE = ("org.freedesktop.appearance", "color-scheme")


class FakeSettingsPortal:
    """The portal process on a Desktop's bus, as the tests drive it."""

    def __init__(self, desktop, color_scheme=0, read_one=True):
        """`read_one` False stands for an older portal that has only Read."""
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=desktop.bus_address)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), str(color_scheme), str(int(read_one))],
            env=env,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        assert self.process.stdout.readline().strip() == "ready"

    def set_color_scheme(self, value):
        """0 no preference, 1 prefer dark, 2 prefer light; announced at once."""
        self.process.stdin.write(f"{value}\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == "changed"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


def main():
    state = {"value": int(sys.argv[1])}
    read_one = sys.argv[2] == "1"
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def on_call(connection, sender, path, interface, method, params, invocation):
        if method == "ReadOne" and not read_one:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", "no ReadOne")
            return
        if tuple(params.unpack()) != APPEARANCE:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such key")
            return
        value = GLib.Variant("u", state["value"])
        if method == "Read":  # the old method wraps the value once more
            value = GLib.Variant("v", value)
        invocation.return_value(GLib.Variant("(v)", (value,)))

    def announce(value):
        state["value"] = value
        bus.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                        GLib.Variant("(ssv)", (*APPEARANCE, GLib.Variant("u", value))))
        bus.flush_sync(None)
        print("changed", flush=True)
        return GLib.SOURCE_REMOVE

    serve(bus, NAME, PATH, XML, on_call, lambda line: announce(int(line)))


if __name__ == "__main__":
    sys.exit(main())
