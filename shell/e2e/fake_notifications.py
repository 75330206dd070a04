"""A stand-in for the desktop's notification server on a test's private bus
(org.freedesktop.Notifications): it records every Notify and
CloseNotification call and invokes actions or closes notifications as the
test says. Runs as its own process: calls come back as JSON lines on its
standard output, orders go in on its standard input."""

import json
import os
import queue
import subprocess
import sys
import threading

from gi.repository import Gio, GLib

from fake_service import interface, method, node, signal, serve

from vorla_app import wait_for

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
XML = node(interface(
    "org.freedesktop.Notifications",
    method("GetCapabilities", outs=["as capabilities"]),
    method("Notify", ["s app_name", "u replaces_id", "s app_icon", "s summary", "s body", "as actions",
                      "a{sv} hints", "i expire_timeout"], ["u id"]),
    method("CloseNotification", ["u id"]),
    method("GetServerInformation", outs=["s name", "s vendor", "s version", "s spec_version"]),
    signal("NotificationClosed", "u id", "u reason"),
    signal("ActionInvoked", "u id", "s action_key")))


class FakeNotifications:
    """The server process on a Desktop's bus, as the tests drive it."""

    def __init__(self, desktop):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=desktop.bus_address)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__)], env=env, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        assert self.process.stdout.readline().strip() == "ready"
        self.calls = []  # every call, in order: {"method": ..., ...}
        self._lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self._lines.put(json.loads(line))

    def _drain(self):
        while not self._lines.empty():
            self.calls.append(self._lines.get())

    def notifications(self):
        """The Notify calls so far, each with the id it was given."""
        self._drain()
        return [call for call in self.calls if call["method"] == "Notify"]

    def closed(self):
        self._drain()
        return [call["id"] for call in self.calls if call["method"] == "CloseNotification"]

    def wait_for_notifications(self, count, timeout=15):
        return wait_for(lambda: len(self.notifications()) >= count and self.notifications(),
                        timeout, what=f"{count} notifications")

    def invoke(self, notification_id, action_key):
        """The user clicks a button ("default": the body) of a notification."""
        self._order("invoke", notification_id, action_key)

    def close(self, notification_id, reason=2):
        """The notification goes (2: dismissed by the user)."""
        self._order("close", notification_id, reason)

    def _order(self, *words):
        self.process.stdin.write(json.dumps(words) + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


def hint_value(value):
    """A hint as plain JSON: image data only by its size."""
    if value.get_type_string() == "(iiibiiay)":
        width, height = value.get_child_value(0).unpack(), value.get_child_value(1).unpack()
        return {"width": width, "height": height}
    return value.unpack()


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    state = {"next": 1}

    def emit(signal, signature, values):
        bus.emit_signal(None, PATH, NAME, signal, GLib.Variant(signature, values))
        bus.flush_sync(None)

    def on_call(connection, sender, path, interface, method, params, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("fake", "vorla-tests", "1", "1.2")))
        elif method == "CloseNotification":
            (notification_id,) = params.unpack()
            print(json.dumps({"method": method, "id": notification_id}), flush=True)
            invocation.return_value(None)
            emit("NotificationClosed", "(uu)", (notification_id, 3))
        else:
            app_name, replaces, app_icon, summary, body, actions, _, timeout = params.unpack()
            hints = params.get_child_value(6)
            notification_id = replaces or state["next"]
            state["next"] = max(state["next"], notification_id + 1)
            print(json.dumps({
                "method": method, "id": notification_id, "app_name": app_name,
                "replaces_id": replaces, "app_icon": app_icon, "summary": summary, "body": body,
                "actions": dict(zip(actions[::2], actions[1::2])),
                "hints": {hints.get_child_value(i).get_child_value(0).unpack():
                          hint_value(hints.get_child_value(i).get_child_value(1).get_variant())
                          for i in range(hints.n_children())},
                "expire_timeout": timeout}), flush=True)
            invocation.return_value(GLib.Variant("(u)", (notification_id,)))

    def obey(words):
        if words[0] == "invoke":
            emit("ActionInvoked", "(us)", (words[1], words[2]))
            emit("NotificationClosed", "(uu)", (words[1], 2))
        else:
            emit("NotificationClosed", "(uu)", (words[1], words[2]))
        return GLib.SOURCE_REMOVE

    serve(bus, NAME, PATH, XML, on_call, lambda line: obey(json.loads(line)))


if __name__ == "__main__":
    sys.exit(main())
