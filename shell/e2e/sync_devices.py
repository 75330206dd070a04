"""Two Vorla devices on one machine, each with its own home, session bus and
display, syncing through one shared folder: what the two-device tests and
scripts/bench-sync start."""

import json
import os
import tempfile

from vorla_app import Desktop, wait_for


class Device:
    def __init__(self, shared, name):
        self.desktop = Desktop()
        status, _, stderr = self.desktop.run("--sync-folder", shared)
        assert status == 0, stderr
        self.app = self.desktop.start()
        self.name = name
        self.invoke("sync_set_device_name", {"name": name})

    def invoke(self, command, args=None):
        message = json.dumps({"command": command, "args": args or {}})
        return self.app.eval("main", f"return await window.webkit.messageHandlers.vorla.postMessage({message})")

    def tasks(self):
        return self.app.eval("main", "return JSON.parse(localStorage.getItem('vorla-tasks') || '[]')")

    def task(self, name):
        return next((task for task in self.tasks() if task["name"] == name), None)

    def names(self):
        return [task["name"] for task in self.tasks()]

    def run(self, *args):
        status, stdout, stderr = self.desktop.run(*args)
        assert status == 0, (args, stdout, stderr)
        return stdout

    def close(self):
        self.app.kill()
        self.desktop.close()


def start_devices(count=2):
    """Devices sharing one new folder; the folder's path is `devices[0].shared`."""
    shared = tempfile.mkdtemp(prefix="vorla-shared-")
    devices = []
    try:
        for index in range(count):
            device = Device(shared, f"Device {chr(ord('A') + index)}")
            device.shared = shared
            devices.append(device)
        # Each has written its first snapshot and read the other's.
        root = os.path.join(shared, "Vorla")
        wait_for(lambda: os.path.isdir(root) and len(os.listdir(root)) == count, timeout=30,
                 what="every device's folder")
    except BaseException:
        for device in devices:
            device.close()
        raise
    return devices
