"""Stand-ins for logind (on a private system bus) and a screen saver (on the
test's session bus), driven line by line on stdin: sleep, wake, lock-saver,
unlock-saver, lock-session, unlock-session. Prints "ready" once it owns both
names, then "done" after each signal it sent.

Run as its own process, so that its main loop answers the app's calls
(GetSessionByPID) while the test waits."""

import os
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

LOGIN1 = "org.freedesktop.login1"
MANAGER_PATH = "/org/freedesktop/login1"
SESSION_PATH = "/org/freedesktop/login1/session/_1"
SAVER = "org.freedesktop.ScreenSaver"
SAVER_PATH = "/org/freedesktop/ScreenSaver"
MANAGER_XML = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSessionByPID">
      <arg type="u" direction="in"/><arg type="o" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
</node>"""


def on_manager_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "GetSessionByPID":
        invocation.return_value(GLib.Variant("(o)", (SESSION_PATH,)))
    else:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)


def connect(address):
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def own(connection, name):
    connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "RequestName", GLib.Variant("(su)", (name, 4)), None,
                         Gio.DBusCallFlags.NONE, -1, None)


def main():
    system = connect(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    session = connect(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    info = Gio.DBusNodeInfo.new_for_xml(MANAGER_XML)
    system.register_object(MANAGER_PATH, info.interfaces[0], on_manager_call, None, None)
    own(system, LOGIN1)
    own(session, SAVER)
    loop = GLib.MainLoop()

    signals = {
        "sleep": (system, MANAGER_PATH, "org.freedesktop.login1.Manager", "PrepareForSleep",
                  GLib.Variant("(b)", (True,))),
        "wake": (system, MANAGER_PATH, "org.freedesktop.login1.Manager", "PrepareForSleep",
                 GLib.Variant("(b)", (False,))),
        "lock-saver": (session, SAVER_PATH, SAVER, "ActiveChanged", GLib.Variant("(b)", (True,))),
        "unlock-saver": (session, SAVER_PATH, SAVER, "ActiveChanged", GLib.Variant("(b)", (False,))),
    }
    for state, word in ((True, "lock-session"), (False, "unlock-session")):
        signals[word] = (system, SESSION_PATH, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                         GLib.Variant("(sa{sv}as)", ("org.freedesktop.login1.Session",
                                                     {"LockedHint": GLib.Variant("b", state)}, [])))

    def emit(word):
        connection, path, interface, member, body = signals[word]
        connection.emit_signal(None, path, interface, member, body)
        connection.flush_sync(None)
        print("done", flush=True)
        return GLib.SOURCE_REMOVE

    def read():
        for line in sys.stdin:
            GLib.idle_add(emit, line.strip())
        GLib.idle_add(loop.quit)

    threading.Thread(target=read, daemon=True).start()
    print("ready", flush=True)
    loop.run()


class FakeSession:
    """A private system bus with the fake logind, and the fake screen saver on the Desktop's bus."""

    def __init__(self, desktop):
        read_fd, write_fd = os.pipe()
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}"],
            pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.system_address = pipe.readline().strip()
        desktop.extra_env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_address
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=desktop.bus_address,
                   DBUS_SYSTEM_BUS_ADDRESS=self.system_address)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__)], env=env, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        assert self.process.stdout.readline().strip() == "ready"

    def send(self, word):
        self.process.stdin.write(word + "\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == "done"

    def stop(self):
        for process in (self.process, self.bus):
            if process.poll() is None:
                process.terminate()
                process.wait(5)


if __name__ == "__main__":
    main()
