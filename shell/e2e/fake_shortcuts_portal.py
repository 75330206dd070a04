"""A stand-in for the desktop's GlobalShortcuts portal on a test's private bus.
It records the calls it gets as JSON lines on its standard output, and on a
line `activate ID` on its standard input presses that shortcut. Runs as its
own process."""

import json
import os
import subprocess
import sys

from gi.repository import Gio, GLib

from fake_service import interface, method, node, prop, signal, serve

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
XML = node(
    interface("org.freedesktop.portal.GlobalShortcuts",
              method("CreateSession", ["a{sv} options"], ["o handle"]),
              method("BindShortcuts", ["o session_handle", "a(sa{sv}) shortcuts", "s parent_window", "a{sv} options"],
                     ["o handle"]),
              signal("Activated", "o session_handle", "s shortcut_id", "t timestamp", "a{sv} options"),
              prop("version", "u")),
    interface("org.freedesktop.host.portal.Registry", method("Register", ["s app_id", "a{sv} options"])))
SESSION_XML = node(interface("org.freedesktop.portal.Session", method("Close")))


class FakeShortcutsPortal:
    """The portal process on a Desktop's bus, as the tests drive it."""

    def __init__(self, desktop):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=desktop.bus_address)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__)], env=env,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        assert self.process.stdout.readline().strip() == "ready"

    def next_call(self):
        """The next call the portal got: {"method": ..., ...}."""
        return json.loads(self.process.stdout.readline())

    def activate(self, shortcut_id):
        self.process.stdin.write(f"activate {shortcut_id}\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


def request_path(sender, token):
    return f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    sessions = {}  # session path -> the app's unique name
    session_info = Gio.DBusNodeInfo.new_for_xml(SESSION_XML).interfaces[0]

    def record(**call):
        print(json.dumps(call), flush=True)

    def respond(sender, path, results):
        # Once the call has returned, as a real portal does.
        def send():
            bus.emit_signal(sender, path, "org.freedesktop.portal.Request", "Response",
                            GLib.Variant("(ua{sv})", (0, results)))
            return GLib.SOURCE_REMOVE
        GLib.idle_add(send)

    def on_session_call(connection, sender, path, interface, method, params, invocation):
        record(method="Close", session=path)
        sessions.pop(path, None)
        invocation.return_value(None)

    def on_call(connection, sender, path, interface, method, params, invocation):
        args = params.unpack()
        if method == "Register":
            record(method=method, app_id=args[0])
            invocation.return_value(None)
        elif method == "CreateSession":
            options = args[0]
            record(method=method, options=options)
            session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options['session_handle_token']}"
            sessions[session] = sender
            bus.register_object(session, session_info, on_session_call, None, None)
            handle = request_path(sender, options["handle_token"])
            invocation.return_value(GLib.Variant("(o)", (handle,)))
            respond(sender, handle, {"session_handle": GLib.Variant("s", session)})
        elif method == "BindShortcuts":
            session, shortcuts, parent, options = args
            record(method=method, session=session, shortcuts=shortcuts, parent=parent,
                   options=options)
            handle = request_path(sender, options["handle_token"])
            invocation.return_value(GLib.Variant("(o)", (handle,)))
            bound = [(sid, {"description": GLib.Variant("s", info["description"]),
                            "trigger_description": GLib.Variant("s", info["preferred_trigger"])})
                     for sid, info in shortcuts]
            respond(sender, handle, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    def activate(shortcut_id):
        for session, owner in sessions.items():
            bus.emit_signal(owner, PATH, "org.freedesktop.portal.GlobalShortcuts", "Activated",
                            GLib.Variant("(osta{sv})", (session, shortcut_id, 0, {})))
        bus.flush_sync(None)
        return GLib.SOURCE_REMOVE

    def obey(line):
        command, _, argument = line.strip().partition(" ")
        if command == "activate":
            activate(argument)

    serve(bus, NAME, PATH, XML, on_call, obey, get_property)


if __name__ == "__main__":
    sys.exit(main())
