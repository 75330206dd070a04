"""The real app: the main task flows done once in the real window, with real
pointer and key events, and screenshots of the result in light and dark."""

import json
import os
import subprocess
import time

from gi.repository import GLib

from vorla_app import wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")  # a folder to keep screenshots in, if set


def names(app, label="main"):
    return app.eval(label, "return [...document.querySelectorAll('[data-task-id]')]"
                           ".map(row => row.querySelector('[aria-label^=\"Rename \"]')"
                           "?.getAttribute('aria-label').slice(7))")


def has(app, selector, label="main"):
    return app.eval(label, f"return !!document.querySelector({selector!r})")


def tray_label(desktop, service):
    (value,) = desktop.call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "XAyatanaLabel")),
                            "(v)")
    return value


def shoot(desktop, name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        desktop.screenshot(os.path.join(SHOTS, name))


def test_add_time_check_off_rename_delete_and_clear_all(desktop, watcher):
    app = desktop.start()
    _, service = watcher.next_registration()
    wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    # Start from an empty list: the first start brought the sample tasks.
    app.click("main", "[aria-label='Clear all data']")
    wait_for(lambda: has(app, "[data-slot=alert-dialog-action]"), what="the clear-all dialog")
    app.click("main", "[data-slot=alert-dialog-action]")
    wait_for(lambda: app.eval("main", "return JSON.parse(localStorage.getItem('vorla-tasks')).length") == 0,
             what="the list to be cleared")
    wait_for(lambda: not has(app, "[data-slot=alert-dialog-backdrop]"), what="the dialog to close")

    app.click("main", "input[aria-label='Task name']")
    app.type("Water the plants", then="Return")
    app.type("Call the bank", then="Return")
    wait_for(lambda: names(app) == ["Water the plants", "Call the bank"], what="two added rows")
    # The popup's own store follows through the shared storage.
    wait_for(lambda: names(app, "popup") == ["Water the plants", "Call the bank"], what="the popup")

    app.click("main", "[aria-label='Play timer for Call the bank']")
    wait_for(lambda: has(app, "[aria-label='Pause timer for Call the bank']"), what="the timer")
    wait_for(lambda: str(tray_label(desktop, service)).startswith("\u25CF Call the bank \u00B7 00:00:0"),
             what="the tray title")
    # The page sends the title once; the shell steps its running time.
    wait_for(lambda: tray_label(desktop, service) == "\u25CF Call the bank \u00B7 00:00:02", 5,
             what="the tray title to step")
    shoot(desktop, "running-light.png")
    app.click("main", "[aria-label='Pause timer for Call the bank']")
    wait_for(lambda: tray_label(desktop, service) == "", what="the tray title to clear")

    app.click("main", "[aria-label='Mark Water the plants as completed']")
    wait_for(lambda: names(app) == ["Call the bank"], what="the row to leave the pending list")

    app.click("main", "[aria-label='Rename Call the bank']")
    wait_for(lambda: has(app, "input[aria-label='New name for Call the bank']"), what="the editor")
    app.desktop.xdotool("key", "ctrl+a")
    app.type("Call the bank at 3", then="Return")
    wait_for(lambda: names(app) == ["Call the bank at 3"], what="the rename")

    app.click("main", "[aria-label='Delete Call the bank at 3']")
    wait_for(lambda: has(app, "[data-slot=alert-dialog-action]"), what="the delete dialog")
    shoot(desktop, "delete-dialog-light.png")
    app.click("main", "[data-slot=alert-dialog-action]")
    wait_for(lambda: names(app) == [], what="the row to go")
    wait_for(lambda: not has(app, "[data-slot=alert-dialog-backdrop]"), what="the dialog to close")

    app.click("main", "[aria-label='Dark theme']")
    wait_for(lambda: app.eval("main", "return document.documentElement.classList.contains('dark')"),
             what="dark theme")
    shoot(desktop, "empty-dark.png")
    stored = app.eval("main", "return JSON.parse(localStorage.getItem('vorla-tasks')).map(t => [t.name, t.completed])")
    assert stored == [["Water the plants", True]]
    assert app.terminate() == 0


def colours_in(desktop, app, selector):
    """How many colours the screen shows inside an element of the main window (its border left out)."""
    box = app.eval("main", f"const r = document.querySelector({selector!r}).getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height].map(Math.round)")
    window = desktop.window_of_size(800, 600)[0]
    left, top = desktop.position(window)
    shot = os.path.join(desktop.home, "rows.png")
    desktop.screenshot(shot)
    crop = f"{box[2] - 8}x{box[3] - 8}+{left + box[0] + 4}+{top + box[1] + 4}"
    result = subprocess.run(["convert", shot, "-crop", crop, "+repage", "-format", "%k", "info:"],
                            capture_output=True, text=True, check=True)
    return int(result.stdout)


def test_a_row_moved_from_the_keyboard_still_paints_after_a_theme_switch(desktop, watcher):
    app = desktop.start()
    wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    today = app.eval("main", "const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate()]"
                             ".map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-')")
    tasks = [{"id": name, "name": name, "date": today, "completed": False, "totalFocusTime": 60,
              "isRunning": False, "startedAt": None, "focusIntervals": []} for name in ("First", "Second", "Third")]
    app.eval("main", "localStorage.setItem('vorla-theme', 'light');"
                     f"localStorage.setItem('vorla-tasks', {json.dumps(json.dumps(tasks))}); location.reload(); return true")
    wait_for(lambda: names(app) == ["First", "Second", "Third"], timeout=30, what="three rows")
    app.click("main", "input[aria-label='Task name']")  # the window takes the keyboard
    # Pick the second row up, move it down and put it back: all from the keyboard.
    app.eval("main", "[...document.querySelectorAll('[data-slot=task-row]')]"
                     ".find(row => row.textContent.includes('Second')).focus(); return true")
    for key in ("space", "Down", "Escape"):
        desktop.xdotool("key", key)
        time.sleep(0.3)
    app.click("main", "[aria-label='Dark theme']")
    wait_for(lambda: app.eval("main", "return document.documentElement.classList.contains('dark')"),
             what="dark theme")
    time.sleep(0.5)
    shoot(desktop, "moved-row-dark.png")
    # A painted card holds its name, time and buttons: many colours; an empty one a few.
    second = "[aria-label='Second']"
    assert colours_in(desktop, app, second) > 20
