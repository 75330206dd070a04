"""Vorla devices on one machine, each with its own home, session bus and
display, syncing through one shared folder or each through its own folder
that a sync tool keeps in step: what the two-device tests and
scripts/bench-sync start."""

import json
import os
import tempfile

from vorla_app import Desktop, wait_for


class Device:
    def __init__(self, shared, name, env=None):
        """`env` is added to the environment of everything this device runs."""
        self.desktop = Desktop()
        self.desktop.extra_env.update(env or {})
        self.shared = shared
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

    def rename(self, old, new):
        """Renames a task in the window, as its user would."""
        self.app.click("main", f"[aria-label='Rename {old}']")
        wait_for(lambda: self.app.eval(
            "main", f"return !!document.querySelector(\"input[aria-label='New name for {old}']\")"),
            what="the editor")
        self.desktop.xdotool("key", "ctrl+a")
        self.app.type(new, then="Return")
        wait_for(lambda: new in self.names(), what=f"the rename to {new}")

    def check(self, name):
        self.app.click("main", f"[aria-label='Mark {name} as completed']")
        wait_for(lambda: self.task(name)["completed"], what=f"{name} checked")

    def run(self, *args):
        status, stdout, stderr = self.desktop.run(*args)
        assert status == 0, (args, stdout, stderr)
        return stdout

    def close(self):
        self.app.kill()
        self.desktop.close()


def start_devices(count=2, folders=None, envs=None, timeout=30):
    """Devices syncing through `folders` (one each), by default through one
    new folder they share; each device's folder is its `shared`. `envs` gives
    a device's added environment by its index."""
    folders = folders or [tempfile.mkdtemp(prefix="vorla-shared-")] * count
    devices = []
    try:
        for index in range(count):
            devices.append(Device(folders[index], f"Device {chr(ord('A') + index)}",
                                  (envs or {}).get(index)))

        # Each has written its first snapshot and, in every folder, sees the others'.
        def everywhere():
            roots = [os.path.join(folder, "Vorla") for folder in set(folders)]
            return all(os.path.isdir(root) and len(device_folders(root)) == count for root in roots)

        wait_for(everywhere, timeout=timeout, what="every device's folder")
    except BaseException:
        for device in devices:
            device.close()
        raise
    return devices


def device_folders(root):
    # A sync tool's own files (its temporary names, its marker) are not devices.
    return [name for name in os.listdir(root) if not name.startswith(".")]
