"""A stand-in for a desktop panel's StatusNotifierWatcher on the test bus.

Run as its own process (so a test can restart it and give the watcher's name
a new owner). Prints "ready" once it owns the name, then one line
"registered SENDER SERVICE" for every RegisterStatusNotifierItem call. Given a
delay in seconds, it serves its object only that long after taking the name,
as status-notifier-watcher does, so early registrations fail. Started without
a host, it says no host is registered until told "host" on its standard input
("no-host" takes the host away again), as a watcher whose panel has not
started yet does."""

import os
import queue
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

from fake_service import interface, method, node, prop, signal

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
XML = node(interface(
    "org.kde.StatusNotifierWatcher",
    method("RegisterStatusNotifierItem", ["s"]),
    method("RegisterStatusNotifierHost", ["s"]),
    prop("RegisteredStatusNotifierItems", "as"),
    prop("IsStatusNotifierHostRegistered", "b"),
    prop("ProtocolVersion", "i"),
    signal("StatusNotifierItemRegistered", "s"),
    signal("StatusNotifierHostRegistered"),
    signal("StatusNotifierHostUnregistered")))

items = []
host = {"registered": True}


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "RegisterStatusNotifierItem":
        (service,) = parameters.unpack()
        items.append(service)
        print("registered", sender, service, flush=True)
        connection.emit_signal(None, PATH, interface, "StatusNotifierItemRegistered",
                               GLib.Variant("(s)", (service,)))
    invocation.return_value(None)


def on_property(connection, sender, path, interface, name):
    if name == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", items)
    if name == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", host["registered"])
    return GLib.Variant("i", 0)


class FakeWatcher:
    """The watcher process on a Desktop's bus, as the tests drive it."""

    def __init__(self, desktop, serve_after=0.0, hosted=True):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=desktop.bus_address)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), str(serve_after), str(int(hosted))], env=env,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        assert self.next_line() == "ready"

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def next_line(self, timeout=15.0):
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError("the fake watcher heard nothing") from None

    def next_registration(self, timeout=15.0):
        """(sender, service) of the next RegisterStatusNotifierItem call."""
        kind, sender, service = self.next_line(timeout).split(" ", 2)
        assert kind == "registered"
        return sender, service

    def set_host(self, registered):
        """A panel's host registers with the watcher, or goes."""
        self.process.stdin.write("host\n" if registered else "no-host\n")
        self.process.stdin.flush()
        assert self.next_line() == ("host" if registered else "no-host")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


def main():
    serve_after = float(sys.argv[1]) if len(sys.argv) > 1 else 0.0
    host["registered"] = len(sys.argv) < 3 or sys.argv[2] == "1"
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]

    def serve():
        bus.register_object(PATH, info, on_call, on_property, None)
        return False

    def on_command(channel, condition):
        line = sys.stdin.readline().strip()
        if not line:
            return False
        host["registered"] = line == "host"
        signal = "StatusNotifierHostRegistered" if host["registered"] else "StatusNotifierHostUnregistered"
        bus.emit_signal(None, PATH, NAME, signal, None)
        print(line, flush=True)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                      on_command)
    if serve_after > 0:
        GLib.timeout_add(int(serve_after * 1000), serve)
    else:
        serve()
    Gio.bus_own_name_on_connection(
        bus, NAME, Gio.BusNameOwnerFlags.NONE,
        lambda *_: print("ready", flush=True),
        lambda *_: (print("lost", flush=True), loop.quit()))
    loop.run()


if __name__ == "__main__":
    sys.exit(main())
