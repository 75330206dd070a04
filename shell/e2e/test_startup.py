"""The real app: start-up, window rules, quitting, single instance, storage."""

import os
import signal

from vorla_app import wait_for


def test_start_shows_main_and_loads_the_hidden_popup(desktop):
    app = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    assert main[1] == "Vorla" and main[4], "main is mapped and titled Vorla"
    # Mapped off screen only until its page has drawn once, then unmapped.
    wait_for(lambda: desktop.window_of_size(320, 400), what="popup window")
    wait_for(lambda: not desktop.window_of_size(320, 400)[4], what="popup to be unmapped")
    assert app.eval("main", "return location.search") == ""
    assert app.eval("popup", "return new URLSearchParams(location.search).get('mode')") == "popup"
    assert app.eval("popup", "return document.querySelector('[data-view]').dataset.view") == "popup"
    assert app.eval("main", "return document.querySelector('[data-view]').dataset.view") == "main"
    assert app.terminate() == 0
    assert "CRITICAL" not in app.output, app.output


def test_close_request_hides_main_and_the_app_lives_on(desktop, watcher):
    # A panel with a tray runs: closing main hides it.
    app = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    app.eval("main", "window.marker = 42; return null")
    desktop.request_close(main[0])
    wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to unmap")
    assert app.process.poll() is None
    # Same page, state intact.
    assert app.eval("main", "return window.marker") == 42


def test_signals_quit_cleanly(desktop):
    for sig in (signal.SIGTERM, signal.SIGINT):
        app = desktop.start()
        assert app.terminate(sig) == 0


def test_second_start_shows_the_running_instance(desktop, watcher):
    # A panel with a tray runs: closing main hides it.
    first = desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    desktop.request_close(main[0])
    wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to unmap")

    second = desktop.start(wait=False)
    assert second.wait() == 0
    wait_for(lambda: desktop.window_of_size(800, 600)[4], what="main to be shown again")
    assert first.process.poll() is None
    mains = [w for w in desktop.toplevels() if w[2] == 800 and w[3] == 600]
    assert len(mains) == 1


def test_storage_is_shared_and_survives_a_restart(desktop):
    app = desktop.start()
    app.eval("popup", """
        window.heard = null;
        addEventListener('storage', e => { window.heard = [e.key, e.newValue]; });
        return null""")
    app.eval("main", "localStorage.setItem('probe', 'from main'); return null")
    wait_for(lambda: app.eval("popup", "return window.heard"), what="storage event")
    assert app.eval("popup", "return window.heard") == ["probe", "from main"]
    assert app.terminate() == 0

    again = desktop.start()
    assert again.eval("popup", "return localStorage.getItem('probe')") == "from main"


def test_page_cannot_navigate_away(desktop):
    app = desktop.start()
    app.eval("main", "location.href = 'file:///etc/hostname'; return null")
    app.eval("main", "window.open('vorla://app/index.html'); return null")
    app.eval("popup", "location.href = 'https://example.com/'; return null")
    # Nor another file of the page, or the other window's view.
    app.eval("main", "location.href = 'vorla://app/assets/style.css'; return null")
    app.eval("popup", "location.href = 'vorla://app/index.html'; return null")
    import time
    time.sleep(1)
    assert app.eval("main", "return location.href") == "vorla://app/index.html"
    assert app.eval("popup", "return location.href") == "vorla://app/index.html?mode=popup"
    assert len([w for w in desktop.toplevels() if w[4]]) == 1


def test_pages_come_back_after_the_web_process_dies(desktop):
    app = desktop.start()
    app.eval("main", "localStorage.setItem('probe', 'kept'); return null")
    children = open(f"/proc/{app.process.pid}/task/{app.process.pid}/children").read().split()
    web = [pid for pid in children
           if open(f"/proc/{pid}/comm").read().strip().startswith("WebKitWebProces")]
    assert web, "no web process found"
    for pid in web:
        os.kill(int(pid), signal.SIGKILL)
    app.wait_until_loaded(timeout=30)
    assert app.eval("popup", "return localStorage.getItem('probe')") == "kept"
    assert app.eval("popup", "return new URLSearchParams(location.search).get('mode')") == "popup"


def test_a_start_without_a_display_says_so_in_one_line(desktop, watcher):
    no_display = "Vorla needs a graphical session: no Wayland or X11 display found\n"
    # Neither backend finds a display: no DISPLAY, and no Wayland socket in the runtime folder.
    desktop.extra_env = {"DISPLAY": None, "GDK_BACKEND": None}
    export = os.path.join(desktop.home, "tasks.csv")
    for args in ([], ["--background"], ["--export", export]):
        assert desktop.run(*args) == (1, "", no_display), args
    assert not os.path.exists(export)
    desktop.extra_env["DISPLAY"] = ":4097"  # a display no server answers
    assert desktop.run() == (1, "", no_display)

    # --display names the display instead of the environment.
    desktop.extra_env["DISPLAY"] = None
    desktop.start(args=["--display", desktop.display_name])
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")
    desktop.request_close(main[0])
    wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to hide")
    # A start with no display of its own still brings the running Vorla forward.
    assert desktop.run()[0] == 0
    wait_for(lambda: desktop.window_of_size(800, 600)[4], what="main to be shown again")


def _environment_of_children(app):
    """{process name: environment} of the app's direct children (the engine's processes)."""
    found = {}
    for pid in open(f"/proc/{app.process.pid}/task/{app.process.pid}/children").read().split():
        with open(f"/proc/{pid}/environ", "rb") as environ:
            found[open(f"/proc/{pid}/comm").read().strip()] = dict(
                entry.decode().split("=", 1) for entry in environ.read().split(b"\0") if b"=" in entry)
    return found


def test_the_engine_s_processes_use_the_system_allocator_unless_the_user_chose(desktop):
    # Without it, every hidden-window clock tick starts a thread in each that
    # wakes ten times a second for a while to hand memory back.
    app = desktop.start()
    children = _environment_of_children(app)
    assert {env.get("Malloc") for env in children.values()} == {"1"} and len(children) >= 2
    assert app.terminate() == 0
    desktop.extra_env["Malloc"] = "0"
    again = desktop.start()
    assert {env.get("Malloc") for env in _environment_of_children(again).values()} == {"0"}
