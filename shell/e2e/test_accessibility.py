"""The real app as assistive technology sees it over AT-SPI: WebKitGTK drops
the list role of lists drawn without bullets unless the page restores it."""

import json
import os
import subprocess
import time

import pytest

from vorla_app import wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


@pytest.fixture
def accessible_desktop(desktop):
    """The desktop with its accessibility bus started on the private session bus, and the app's bridge on."""
    desktop.extra_env.update({"GTK_A11Y": None, "NO_AT_BRIDGE": None})
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=desktop.env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: desktop.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", _string("org.a11y.Bus"), "(b)")[0],
             what="the accessibility bus")
    yield desktop
    launcher.terminate()
    launcher.wait(5)


def _string(value):
    from gi.repository import GLib
    return GLib.Variant("(s)", (value,))


def lists(desktop):
    """The app's lists as AT-SPI shows them, read by a separate process on this desktop's buses."""
    result = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "atspi_tree.py"), "vorla"],
                            env=desktop.env(), capture_output=True, text=True, timeout=60, check=True)
    return json.loads(result.stdout)


def test_pending_list_is_a_list_of_named_items(accessible_desktop):
    desktop = accessible_desktop
    app = desktop.start()
    today = app.eval("main", "const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate()]"
                             ".map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-')")
    tasks = [{"id": f"t{i}", "name": name, "date": today, "completed": done, "totalFocusTime": 60,
              "isRunning": False, "startedAt": None, "focusIntervals": []}
             for i, (name, done) in enumerate([("Water the plants", False), ("Call the bank", False),
                                               ("Post the letter", True)])]
    app.eval("main", f"localStorage.setItem('vorla-tasks', {json.dumps(json.dumps(tasks))});"
                     "location.reload(); return true")
    pending = {"role": "list", "name": "Pending tasks",
               "items": [{"role": "list item", "name": "Water the plants"},
                         {"role": "list item", "name": "Call the bank"}]}

    # The tree reaches the bus a moment after the page is drawn.
    try:
        wait_for(lambda: pending in lists(desktop), timeout=30, step=0.5, what="the pending list")
    except AssertionError:
        pytest.fail(f"no pending list of named items over AT-SPI: {lists(desktop)}")
    assert app.terminate() == 0
