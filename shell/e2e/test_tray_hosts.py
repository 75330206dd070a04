"""The real app on real tray hosts: xfce4-panel (its status tray speaks
StatusNotifierItem), trayer (a plain XEmbed tray), and a desktop with no tray
at all, driven with real pointer clicks and keys."""

import json
import os
import subprocess

import pytest
from gi.repository import GLib

from fake_watcher import FakeWatcher
from tray_hosts import (Trayer, XfcePanel, box, differing_pixels, find_window, pixel,
                        window_manager, windows_of_class, wm_state)
from vorla_app import APP_ID, wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")  # a folder to keep screenshots in, if set


def popup_shown(desktop):
    entry = desktop.window_of_size(320, 400)
    return entry and entry[4] and entry


def menu_window(desktop, owner):
    """A right-click menu: a small override-redirect window of the program `owner`."""
    for window in windows_of_class(desktop, owner):
        if window.get_attributes().override_redirect and 40 < window.get_geometry().height < 300:
            return window
    return None


def click(desktop, area, button=1):
    x, y, width, height = area
    desktop.xdotool("mousemove", x + width // 2, y + height // 2, "click", button)


def quit_from_menu(desktop, app, owner):
    wait_for(lambda: menu_window(desktop, owner), what="the tray menu")
    # Up from no choice lands on the last item, "Quit".
    desktop.xdotool("key", "Up", "Return")
    assert app.wait() == 0


def registered_items(desktop):
    (items,) = desktop.call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                            "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                                  "RegisteredStatusNotifierItems")), "(v)")
    return items


def bus_name_of_app(desktop):
    (owner,) = desktop.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "GetNameOwner", GLib.Variant("(s)", (APP_ID,)),
                            "(s)")
    return owner


@pytest.mark.parametrize("dark", [False, True], ids=["light", "dark"])
def test_xfce_panel_shows_the_item_and_real_clicks_drive_it(desktop, dark):
    panel = XfcePanel(desktop, dark=dark)
    try:
        app = desktop.start()
        owner = bus_name_of_app(desktop)
        wait_for(lambda: any(item.startswith(owner) for item in registered_items(desktop)),
                 what="the item to register with the panel")
        panel_window = wait_for(panel.window, what="the panel")
        # The panel offers both protocols: the item shows once, not also as an XEmbed icon.
        assert not windows_of_class(desktop, "vorla", root=panel_window)

        tray = wait_for(lambda: [w for w in windows_of_class(desktop, "wrapper-2.0")
                                 if w.get_geometry().width < 100], what="the status tray")[0]
        icon = box(desktop, tray)
        background = pixel(desktop, icon[0] - 40, icon[1] + icon[3] // 2)
        # Legible on the panel: the black glyph on a light one, its light
        # outline on a dark one.
        wait_for(lambda: differing_pixels(desktop, icon, background) > 25, what="the icon drawn")
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            desktop.screenshot(os.path.join(SHOTS, f"xfce-panel-{'dark' if dark else 'light'}.png"))

        click(desktop, icon)
        shown = wait_for(lambda: popup_shown(desktop), what="the popup")
        x, y = desktop.position(shown[0])
        pointer_x = icon[0] + icon[2] // 2
        assert x + 320 >= pointer_x >= x and 0 <= y - (icon[1] + icon[3] // 2) <= 8, "near the icon"
        click(desktop, icon)
        wait_for(lambda: not popup_shown(desktop), what="the second click to hide it")

        click(desktop, icon, button=3)
        assert not popup_shown(desktop)
        quit_from_menu(desktop, app, "wrapper-2.0")
    finally:
        panel.stop()


def test_trayer_gets_an_xembed_icon_and_gives_it_up_to_a_watcher(desktop):
    trayer = Trayer(desktop)
    try:
        app = desktop.start()
        icons = lambda: windows_of_class(desktop, "vorla", root=trayer_window(desktop))
        icon = box(desktop, wait_for(icons, what="the icon in trayer")[0])

        click(desktop, icon)
        shown = wait_for(lambda: popup_shown(desktop), what="the popup")
        # Placed from the icon's real place: centred under it, 4 px below it,
        # kept 8 px inside the screen's right edge.
        centred = icon[0] + icon[2] / 2 - 160
        assert desktop.position(shown[0]) == (min(round(centred), 1280 - 320 - 8),
                                              icon[1] + icon[3] + 4)
        click(desktop, icon)
        wait_for(lambda: not popup_shown(desktop), what="the second click to hide it")

        # A StatusNotifierItem host that comes later takes the item over...
        watcher = FakeWatcher(desktop)
        try:
            watcher.next_registration()
            wait_for(lambda: not icons(), what="the icon to leave trayer")
        finally:
            watcher.stop()
        # ...and when it goes, the icon is back in trayer.
        wait_for(icons, what="the icon back in trayer")

        # Closed into the tray, main comes back by itself when the tray goes
        # for good, rather than leave the app with no way in.
        main = desktop.window_of_size(800, 600)[0]
        desktop.request_close(main)
        wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to hide")
        trayer.stop()
        wait_for(lambda: desktop.window_of_size(800, 600)[4], what="main back without a tray")
        trayer = Trayer(desktop)
        icon = box(desktop, wait_for(icons, what="the icon in the new trayer")[0])

        # The GTK menu: its first item shows the popup, its last quits.
        click(desktop, icon, button=3)
        wait_for(lambda: menu_window(desktop, "vorla"), what="the tray menu")
        desktop.xdotool("key", "Down", "Return")
        wait_for(lambda: popup_shown(desktop), what="Today's Tasks to show the popup")
        click(desktop, icon, button=3)
        quit_from_menu(desktop, app, "vorla")
    finally:
        trayer.stop()


def trayer_window(desktop):
    windows = windows_of_class(desktop, "trayer")
    return next((w for w in windows if w.get_geometry().height == 24), None)


def stored_names(app):
    return app.eval("main", "return (JSON.parse(localStorage.getItem('vorla-tasks')) || [])"
                            ".map(task => task.name)")


def test_without_any_tray_close_minimises_and_ctrl_q_quits_keeping_everything(desktop):
    with window_manager(desktop):
        app = desktop.start()
        main = wait_for(lambda: find_window(desktop, 800, 600), what="main window")
        desktop.request_close(main)
        # Minimised, not hidden: the taskbar still has it, and so does the user.
        wait_for(lambda: wm_state(desktop, main) == 3, what="main to be minimised")
        assert app.process.poll() is None

        # Brought back (as a second start does), a task typed in and Ctrl+Q
        # pressed at once, with the focus still in the field.
        assert desktop.start(wait=False).wait() == 0
        wait_for(lambda: wm_state(desktop, main) == 1 and desktop.has_focus(main),
                 what="main to come back with focus")
        wait_for(lambda: app.eval("main", """
            document.querySelector("input[aria-label='Task name']").focus();
            return document.hasFocus() && document.activeElement.matches('input')"""),
                 what="the page to have the focus in its field")
        desktop.xdotool("type", "--delay", 20, "Kept over Ctrl+Q")
        desktop.xdotool("key", "Return")
        wait_for(lambda: "Kept over Ctrl+Q" in stored_names(app), what="the task to be added")
        desktop.xdotool("key", "ctrl+q")
        assert app.wait() == 0

        again = desktop.start()
        assert "Kept over Ctrl+Q" in stored_names(again)
        assert again.terminate() == 0


def test_a_tiling_window_manager_floats_the_popup(desktop, watcher):
    config = os.path.join(desktop.home, "i3.conf")
    socket = os.path.join(desktop.home, "i3.sock")
    with open(config, "w") as f:
        f.write(f"# i3 config file (v4)\nfont pango:monospace 8\nipc-socket {socket}\n")
    wm = subprocess.Popen(["i3", "-c", config], env=desktop.env(), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: os.path.exists(socket), what="i3")
        # Beside i3 on this private bus, bringing up the accessibility bus the
        # web engine asks for took about 25 s before the app's first window.
        desktop.start(wait=False).wait_until_loaded(timeout=60)
        _, service = watcher.next_registration()
        desktop.call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                     GLib.Variant("(ii)", (1200, 5)))

        def windows():
            tree = json.loads(subprocess.run(["i3-msg", "-s", socket, "-t", "get_tree"],
                                             capture_output=True, text=True, check=True).stdout)
            found, stack = [], [(tree, False)]
            while stack:
                node, floating = stack.pop()
                if node.get("window"):
                    found.append((node["rect"]["width"], node["rect"]["height"], floating))
                stack += [(child, floating) for child in node.get("nodes", [])]
                stack += [(child, True) for child in node.get("floating_nodes", [])]
            return found

        # The popup floats at its own size; main is tiled over the whole screen.
        wait_for(lambda: (320, 400, True) in windows(), what="the popup floating")
        assert (1280, 800, False) in windows()
    finally:
        wm.terminate()
        wm.wait(5)
