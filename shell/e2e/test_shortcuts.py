"""The real app: global shortcuts, off until the page turns them on, through
the desktop's portal where it offers them and an X11 key grab elsewhere."""

import pytest

from fake_shortcuts_portal import FakeShortcutsPortal
from vorla_app import wait_for

# The page's own handling of the action comes with the command-line actions;
# here the test only listens for the event the shell sends.
LISTEN = """window.__actions = [];
window.addEventListener('vorla-action', (event) => window.__actions.push(event.detail));
return null"""
ACTIONS = "return window.__actions"


def command(app, name, args=None):
    body = f"return window.webkit.messageHandlers.vorla.postMessage({{command: '{name}', args: {args or '{}'}}})"
    return app.eval("main", body)


def shown(desktop, width, height):
    entry = desktop.window_of_size(width, height)
    return entry is not None and entry[4]


@pytest.fixture
def app(desktop):
    started = desktop.start(args=["--background"])
    started.eval("main", LISTEN)
    return started


def test_x11_keys_act_only_while_on_whatever_the_lock_keys(desktop, app):
    assert command(app, "read_shortcut_support") == {
        "available": True, "keys": {"toggle-timer": "Super+Alt+T", "show-today": "Super+Alt+V"}}
    desktop.xdotool("key", "super+alt+t")  # off at start
    command(app, "set_global_shortcuts", "{on: true}")
    desktop.xdotool("key", "super+alt+t")
    wait_for(lambda: app.eval("main", ACTIONS) == [{"action": "toggle"}], what="the toggle")

    for lock in ("Num_Lock", "Caps_Lock"):
        desktop.xdotool("key", lock)
        desktop.xdotool("key", "super+alt+t")
        desktop.xdotool("key", lock)
    desktop.xdotool("key", "ctrl+super+alt+t")  # another combination: not Vorla's
    wait_for(lambda: len(app.eval("main", ACTIONS)) == 3, what="the toggles under the locks")

    # No tray here: today's tasks come up in the main window.
    desktop.xdotool("key", "super+alt+v")
    wait_for(lambda: shown(desktop, 800, 600), what="the main window")

    command(app, "set_global_shortcuts", "{on: false}")
    desktop.xdotool("key", "super+alt+t")
    command(app, "read_shortcut_support")  # a round trip after the key
    assert len(app.eval("main", ACTIONS)) == 3


def test_portal_binds_under_the_app_id_and_its_presses_act(desktop, watcher):
    portal = FakeShortcutsPortal(desktop)
    try:
        app = desktop.start(args=["--background"])
        app.eval("main", LISTEN)
        assert command(app, "read_shortcut_support") == {"available": True, "keys": None}
        command(app, "set_global_shortcuts", "{on: true}")
        assert portal.next_call() == {"method": "Register", "app_id": "dev.vorla.app"}
        create = portal.next_call()
        assert create["method"] == "CreateSession"
        assert set(create["options"]) == {"handle_token", "session_handle_token"}
        bind = portal.next_call()
        assert bind["method"] == "BindShortcuts" and bind["parent"] == ""
        assert bind["shortcuts"] == [
            ["toggle-timer", {"description": "Start or stop the timer",
                              "preferred_trigger": "LOGO+ALT+t"}],
            ["show-today", {"description": "Show today's tasks",
                            "preferred_trigger": "LOGO+ALT+v"}]]

        portal.activate("toggle-timer")
        wait_for(lambda: app.eval("main", ACTIONS) == [{"action": "toggle"}], what="the toggle")
        # With a tray, today's tasks come up in the popup beside its icon.
        watcher.next_registration()
        portal.activate("show-today")
        wait_for(lambda: shown(desktop, 320, 400), what="the popup")
        assert not shown(desktop, 800, 600)

        command(app, "set_global_shortcuts", "{on: false}")
        assert portal.next_call() == {"method": "Close", "session": bind["session"]}
        portal.activate("toggle-timer")
        command(app, "read_shortcut_support")
        assert len(app.eval("main", ACTIONS)) == 1
    finally:
        portal.stop()
