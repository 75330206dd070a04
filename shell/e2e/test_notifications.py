"""The real app's notifications reach a fake notification server on the
test's bus: what is sent (texts, buttons, icon, name), the replacement of a
kind's last notification, and a click on a button or the body coming back
to the main page, with both windows hidden; and once a real server from
Debian (dunst) shows one and takes a click on it."""

import json
import os
import shutil
import subprocess
import time

import pytest
from gi.repository import GLib
from Xlib import X

from fake_notifications import FakeNotifications
from tray_hosts import find_window, window_manager, wm_state
from vorla_app import wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")
ACTIONS = [{"id": "take-break", "label": "Take a break"}, {"id": "keep", "label": "Keep going"}]


@pytest.fixture
def server(desktop):
    fake = FakeNotifications(desktop)
    yield fake
    fake.stop()


def send(app, command, args):
    return app.eval("main", "return await window.webkit.messageHandlers.vorla.postMessage("
                            f"{{command: {json.dumps(command)}, args: {json.dumps(args)}}})")


def show(app, kind="focus-end", title="Focus time is up", body="25 minutes on Write report",
         actions=ACTIONS):
    assert send(app, "show_notification",
                {"kind": kind, "title": title, "body": body, "actions": actions}) is None


def listen(app):
    app.eval("main", "window.heardNotifications = [];"
                     "window.addEventListener('vorla-notification',"
                     " (event) => window.heardNotifications.push(event.detail)); return true")


def heard(app):
    return app.eval("main", "return window.heardNotifications")


def shown(desktop, width, height):
    entry = desktop.window_of_size(width, height)
    return bool(entry and entry[4] and min(desktop.position(entry[0])) > -width)


def test_a_notification_is_sent_with_its_buttons_icon_and_name(desktop, server):
    app = desktop.start()
    show(app)
    (sent,) = server.wait_for_notifications(1)
    assert (sent["app_name"], sent["summary"], sent["body"]) == (
        "Vorla", "Focus time is up", "25 minutes on Write report")
    assert sent["hints"]["desktop-entry"] == "dev.vorla.app"
    buttons = {label: key for key, label in sent["actions"].items() if key != "default"}
    assert sorted(buttons) == ["Keep going", "Take a break"]
    assert "default" in sent["actions"], "the body is clickable"
    # Not installed here, so the app's own icon goes as a file.
    icon = sent["hints"]["image-path"]
    with open(icon, "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n"
    assert os.path.dirname(icon) == os.path.join(desktop.home, "cache", "vorla")

    # Arguments are checked like every command's.
    with pytest.raises(GLib.Error, match="`kind`"):
        send(app, "show_notification", {"kind": "lunch", "title": "x", "body": "", "actions": []})
    with pytest.raises(GLib.Error, match="`actions`"):
        send(app, "show_notification",
             {"kind": "focus-end", "title": "x", "body": "", "actions": [{"id": "default",
                                                                          "label": "x"}]})
    assert len(server.notifications()) == 1


def test_a_kind_replaces_its_last_notification_and_withdraws_it(desktop, server):
    app = desktop.start()
    show(app)
    first = server.wait_for_notifications(1)[0]
    show(app, title="Focus time is up again")
    second = server.wait_for_notifications(2)[1]
    assert second["replaces_id"] == first["id"] and second["summary"] == "Focus time is up again"
    show(app, kind="still-running", title="Still running?", actions=[])
    third = server.wait_for_notifications(3)[2]
    assert third["replaces_id"] == 0 and third["id"] != first["id"]
    assert send(app, "withdraw_notification", {"kind": "focus-end"}) is None
    wait_for(lambda: server.closed() == [first["id"]], what="the focus-end one to close")


def start_in_tray(desktop, watcher):
    """The app with its icon in the tray, both windows hidden, and the page
    noting what the notifications' buttons and bodies bring it."""
    app = desktop.start()
    watcher.next_registration()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")[0]
    desktop.request_close(main)
    wait_for(lambda: not shown(desktop, 800, 600), what="main to hide")
    listen(app)
    return app


def test_buttons_and_the_body_reach_the_page_with_both_windows_hidden(desktop, server, watcher):
    app = start_in_tray(desktop, watcher)

    show(app)
    sent = server.wait_for_notifications(1)[0]
    key = next(k for k, label in sent["actions"].items() if label == "Keep going")
    server.invoke(sent["id"], key)
    wait_for(lambda: heard(app) == [{"kind": "focus-end", "action": "keep"}],
             what="the button's action on the page")
    assert not shown(desktop, 320, 400) and not shown(desktop, 800, 600)

    # The body: today's tasks in the popup beside the icon, then the page hears it.
    show(app, kind="not-tracking", title="Not tracking",
         actions=[{"id": "start", "label": "Start Write report"}])
    sent = server.wait_for_notifications(2)[1]
    server.invoke(sent["id"], "default")
    wait_for(lambda: shown(desktop, 320, 400), what="the popup to show")
    wait_for(lambda: heard(app)[1:] == [{"kind": "not-tracking", "action": "default"}],
             what="the body's action on the page")
    assert not shown(desktop, 800, 600)
    assert app.process.poll() is None


def test_without_a_tray_the_body_brings_the_main_window_back(desktop, server):
    with window_manager(desktop):
        app = desktop.start()
        main = wait_for(lambda: find_window(desktop, 800, 600), what="main window")
        desktop.request_close(main)  # no tray: it only minimises
        wait_for(lambda: wm_state(desktop, main) == 3, what="main to minimise")
        listen(app)
        show(app)
        sent = server.wait_for_notifications(1)[0]
        server.invoke(sent["id"], "default")
        wait_for(lambda: wm_state(desktop, main) == 1, what="main to come back")
        wait_for(lambda: heard(app) == [{"kind": "focus-end", "action": "default"}],
                 what="the body's action on the page")
        assert find_window(desktop, 320, 400).get_attributes().map_state != X.IsViewable


def test_the_activity_watch_takes_whole_minutes_or_null(desktop):
    app = desktop.start()
    for minutes in (5, 60, None):
        assert send(app, "watch_activity", {"minutes": minutes}) is None
    for bad in (4, 7.5, "5", False):
        with pytest.raises(GLib.Error, match="`minutes`"):
            send(app, "watch_activity", {"minutes": bad})
    with pytest.raises(GLib.Error, match="`minutes`"):
        send(app, "watch_activity", {})


DUNSTRC = """
[global]
    font = DejaVu Sans 10
    width = 360
    origin = top-right
    offset = 16x16
    frame_width = 1
    frame_color = "#d4d4d8"
    padding = 12
    horizontal_padding = 12
    icon_position = left
    min_icon_size = 40
    max_icon_size = 40
    format = "<small>%a</small>\\n<b>%s</b>\\n%b"
    mouse_left_click = do_action, close_current
[urgency_normal]
    background = "#ffffff"
    foreground = "#18181b"
    timeout = 0
"""


@pytest.mark.skipif(not shutil.which("dunst"), reason="dunst is not installed")
def test_a_real_notification_server_shows_it_and_its_click_opens_the_popup(desktop, watcher):
    config = os.path.join(desktop.home, "dunstrc")
    with open(config, "w") as f:
        f.write(DUNSTRC)
    dunst = subprocess.Popen(["dunst", "-config", config], env=desktop.env(),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = start_in_tray(desktop, watcher)
        show(app, body="25 minutes on \u201cR&D <notes>\u201d. Take a short break?")
        bubble = wait_for(lambda: dunst_window(desktop), what="dunst's notification")
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            time.sleep(0.5)
            desktop.screenshot(os.path.join(SHOTS, "notification.png"))
        subprocess.run(["xdotool", "mousemove", "--window", str(bubble.id), "40", "20",
                        "click", "1"], env=desktop.env(), check=True)
        wait_for(lambda: heard(app) == [{"kind": "focus-end", "action": "default"}],
                 what="the click on the page")
        wait_for(lambda: shown(desktop, 320, 400), what="the popup to show")
    finally:
        dunst.terminate()
        dunst.wait(5)


def dunst_window(desktop):
    for window in desktop.x.screen().root.query_tree().children:
        try:
            wm_class = window.get_wm_class()
            mapped = window.get_attributes().map_state == X.IsViewable
        except Exception:  # gone meanwhile
            continue
        if wm_class and "Dunst" in wm_class and mapped:
            return window
    return None
