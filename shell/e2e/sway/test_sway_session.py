"""The real app on a real Wayland compositor: headless sway with waybar's tray."""

import json
import os
import shutil
import time

import pytest
from gi.repository import GLib

from sway_session import SLOW
from test_sway_focus import OURS, focus_other, focused_app, other_installed
from vorla_app import APP_ID, wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")
SYMBOLIC_GLYPH = os.path.join(os.path.dirname(__file__), "..", "..", "..", "packaging", "icons",
                              "dev.vorla.app-symbolic.svg")
TASK_ID = "2b0c1a9e-6a8e-4c52-9a57-3f7f1f7a0c11"


def our_items(sway, app):
    owner = sway.name_owner(APP_ID)
    return [item for item in sway.registered_items() if owner and item.startswith(owner + "/")]


def install_symbolic_glyph(sway):
    """The symbolic glyph where GTK's icon theme finds it, as a package installs it."""
    data = os.path.join(sway.dir, "data")
    apps = os.path.join(data, "icons", "hicolor", "symbolic", "apps")
    os.makedirs(apps, mode=0o755)  # the session's user reads it
    shutil.copy(SYMBOLIC_GLYPH, apps)
    return {"XDG_DATA_DIRS": f"{data}:/usr/share"}


# waybar draws a symbolic icon as it is, dark on its dark bar: there the item
# offers only its outlined image, even with the glyph installed; a desktop
# whose panel recolours it still gets the glyph.
def test_the_item_registers_with_waybar(sway):
    env = install_symbolic_glyph(sway)
    app = sway.start(env=env)
    (item,) = wait_for(lambda: our_items(sway, app), SLOW, what="the item in waybar's watcher")
    assert sway.item_property(item, "Id") == "vorla-app"
    assert sway.item_property(item, "Status") in ("Active", "NeedsAttention")
    assert sway.item_property(item, "IconName") == ""
    assert sway.item_property(item, "IconPixmap")
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        sway.screenshot(os.path.join(SHOTS, "sway-waybar.png"))
    app.kill_tree()
    wait_for(lambda: not our_items(sway, app), SLOW, what="the first item gone")

    app = sway.start(env={**env, "XDG_CURRENT_DESKTOP": "KDE"})
    (item,) = wait_for(lambda: our_items(sway, app), SLOW, what="the item again")
    assert sway.item_property(item, "IconName") == "dev.vorla.app-symbolic"


def page_says(app, body):
    try:
        return app.eval("main", body)
    except GLib.Error:
        return None


def question(app):
    return app.eval("main", "return document.querySelector("
                            "'[data-dialog=away]:not([data-ending-style]) [data-slot=alert-dialog-title]')"
                            "?.textContent ?? null")


# With GTK on Wayland itself, as Vorla runs on sway, and through XWayland, as it
# runs where the compositor offers no layer surfaces: the idle notices come on
# a connection of Vorla's own either way.
@pytest.mark.parametrize("sway", [True, False], ids=["xwayland", "wayland"], indirect=True)
def test_an_idle_period_with_a_timer_running_asks_on_return(sway):
    pointer = sway.pointer()  # the seat gets a pointer, and the user gives input
    app = sway.start(env={"GDK_BACKEND": "x11"} if sway.x_display else None)
    started = int(time.time() * 1000) - 60_000
    task = {"id": TASK_ID, "name": "Write report", "date": time.strftime("%Y-%m-%d"),
            "completed": False, "totalFocusTime": 0, "isRunning": True, "startedAt": started,
            "focusIntervals": []}
    app.eval("main", f"localStorage.setItem('vorla-tasks', {json.dumps(json.dumps([task]))});"
                     "setTimeout(() => location.reload(), 0); return true")
    # Through the reload, which answers nothing for a moment.
    wait_for(lambda: page_says(app, "return !!document.querySelector("
                                    "'[aria-label=\"Pause timer for Write report\"]')"),
             SLOW, what="the running task")
    assert app.eval("main", "return await window.webkit.messageHandlers.vorla.postMessage("
                            "{command: 'read_idle_support', args: {}})") is True

    # Natively, the question takes the focus from whatever program has it.
    takes_focus = sway.x_display is None and other_installed(sway)
    if takes_focus:
        focus_other(sway)
    pointer.move(200, 200)
    sway.call(APP_ID, "/dev/vorla/app/AwayTestControl", "dev.vorla.AwayTestControl",
              "SetThreshold", GLib.Variant("(u)", (3000,)))
    pointer.move(210, 210)
    left = int(time.time() * 1000)
    time.sleep(6)  # no input
    assert question(app) is None  # asked on return, not before
    pointer.move(400, 300)
    back = int(time.time() * 1000)
    heading = wait_for(lambda: question(app), SLOW, what="the away question")
    assert heading.startswith("You were away for ")
    if takes_focus:
        wait_for(lambda: focused_app(sway) == OURS, SLOW, what="the question to focus Vorla")
    asked = app.eval("main", "return JSON.parse(localStorage.getItem('vorla-away'))")
    # From the last input to the first, give or take the compositor's notice and a busy machine.
    assert left - 1000 <= asked["from"] <= left + 1000, (asked, left)
    assert back - 1000 <= asked["to"] <= back + 3000, (asked, back)
    wait_for(lambda: app.eval("main", "return document.querySelector('[data-slot=task-time]')"
                                      ".textContent.endsWith('away')"), SLOW, what="the row to say so")
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        wait_for(lambda: app.eval("main", "return document.getAnimations().length === 0"), SLOW,
                 what="the dialog to settle")
        time.sleep(0.5)  # a frame or two to reach the compositor
        sway.screenshot(os.path.join(SHOTS, "sway-away-question.png"))
