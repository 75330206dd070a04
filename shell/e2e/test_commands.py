"""The real app: the native commands over the page bridge."""

import json
import time

from vorla_app import wait_for

SEND = """
  return window.webkit.messageHandlers.vorla.postMessage(%s)
    .then(value => ['ok', value], error => ['error', String(error && error.message || error)]);
"""


def send(app, label, message):
    return app.eval(label, SEND % message)


def main_shown(desktop):
    return desktop.window_of_size(800, 600)[4]


def test_replies_and_errors(desktop):
    app = desktop.start()
    assert send(app, "main", "{command: 'update_menu_bar_title', args: {title: ''}}") == ["ok", None]
    assert send(app, "popup", "{command: 'update_menu_bar_title', args: {title: 'x', more: 1}}") == ["ok", None]
    kind, text = send(app, "main", "{command: 'update_menu_bar_title', args: {title: 5}}")
    assert kind == "error" and "title" in text and "update_menu_bar_title" in text
    kind, text = send(app, "main", "{command: 'update_menu_bar_title', args: {}}")
    assert kind == "error" and "title" in text
    # Names match exactly, all of their characters: none is cut at a NUL.
    for name in ("Quit_app", "quit_app\\u0000x", "quit_app\\u0000", "\\u0000quit_app"):
        kind, text = send(app, "main", "{command: '%s', args: {}}" % name)
        assert kind == "error" and "not found" in text, name
    assert send(app, "main", "{command: 'close_popup_window'}") == ["ok", None]
    assert app.process.poll() is None


def test_open_main_window_brings_a_closed_main_back(desktop, watcher):
    # A panel with a tray runs: closing main hides it.
    app = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    desktop.request_close(main[0])
    wait_for(lambda: not main_shown(desktop), what="main to hide")
    assert send(app, "popup", "{command: 'open_main_window', args: {}}") == ["ok", None]
    wait_for(lambda: main_shown(desktop), what="main to show")


def test_quit_from_the_hidden_popup_while_main_is_hidden(desktop, watcher):
    # A panel with a tray runs: closing main hides it.
    app = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    desktop.request_close(main[0])
    wait_for(lambda: not main_shown(desktop), what="main to hide")
    # Sent after this call has answered: the process is gone before it could.
    app.eval("popup", """
        setTimeout(() => window.webkit.messageHandlers.vorla.postMessage({command: 'quit_app'}), 50);
        return null""")
    assert app.wait() == 0


def test_a_list_written_just_before_quitting_survives(desktop):
    for how in ("quit_app", "SIGTERM", "vorla --quit"):
        app = desktop.start()
        task = {"id": "k", "name": f"Kept over {how}", "date": "2025-01-05", "completed": False,
                "totalFocusTime": 0, "isRunning": False, "startedAt": None, "focusIntervals": []}
        quit_now = ("window.webkit.messageHandlers.vorla.postMessage({command: 'quit_app'});"
                    if how == "quit_app" else "")
        # Written and quit at once, after this call has answered; with a later
        # revision, as the store labels every list it writes.
        app.eval("main", f"""
            setTimeout(() => {{
                const revision = Number(localStorage.getItem('vorla-tasks-revision') || 0) + 1;
                localStorage.setItem('vorla-tasks-revision', String(revision));
                localStorage.setItem('vorla-tasks', JSON.stringify([{json.dumps(task)}]));
                {quit_now}
            }}, 50);
            return null""")
        if how == "SIGTERM":
            time.sleep(0.06)
            app.process.terminate()
        if how == "vorla --quit":
            time.sleep(0.06)
            # It answers once the running Vorla has gone.
            assert desktop.run("--quit")[0] == 0
            assert app.process.poll() is not None
        assert app.wait() == 0, how
        again = desktop.start()
        names = again.eval("popup", "return JSON.parse(localStorage.getItem('vorla-tasks')).map(t => t.name)")
        assert names == [f"Kept over {how}"]
        assert again.terminate() == 0
