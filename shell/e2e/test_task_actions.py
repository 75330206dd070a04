"""The real app driven from outside: `vorla start/stop/toggle/add/today/status`,
the dev.vorla.Tasks interface they use, and the desktop entry's actions."""

import json
import select
import subprocess
import time

from gi.repository import GLib

from vorla_app import APP_ID, BINARY, wait_for

ITEM = "org.kde.StatusNotifierItem"
DUPLICATE = "A task with this name already exists for this date."


def tray_label(desktop, service):
    (values,) = desktop.call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                             "GetAll", GLib.Variant("(s)", (ITEM,)), "(a{sv})")
    return values["XAyatanaLabel"]


def running_in(app, label):
    """Names of the tasks that run, as the window's list shows them."""
    return app.eval(label, "return JSON.parse(localStorage.getItem('vorla-tasks') ?? '[]')"
                           ".filter((t) => t.isRunning).map((t) => t.name)")


def test_actions_change_the_page_both_windows_and_the_tray(desktop, watcher):
    app = desktop.start()
    _, service = watcher.next_registration()

    assert desktop.run("start", "Write report") == (0, "", "")
    wait_for(lambda: tray_label(desktop, service).startswith("● Write report · 00:00:0"),
             what="the tray title")
    assert running_in(app, "main") == ["Write report"]
    wait_for(lambda: running_in(app, "popup") == ["Write report"], what="the popup's list")

    cases = [
        (("add", "write REPORT"), 1, DUPLICATE + "\n"),
        (("add", "Plan", "--date", "2026-02-30"), 2, '"2026-02-30" is not a date'),
        (("start", "x", "--date", "2026-02-01"), 2, "--date goes with"),
    ]
    for args, code, message in cases:
        status, out, err = desktop.run(*args)
        assert (status, out) == (code, ""), args
        assert message in err, (args, err)

    assert desktop.run("add", "Plan", "--date", "2026-02-01")[0] == 0
    status, out, _ = desktop.run("status", "--json")
    report = json.loads(out)
    assert status == 0 and report["running"]["name"] == "Write report"
    assert set(report) == {"running", "today", "pending", "completed"}
    assert set(report["running"]) == {"id", "name", "date", "seconds"}

    assert desktop.run("toggle")[0] == 0
    wait_for(lambda: tray_label(desktop, service) == "", what="the title to clear")
    assert desktop.run("status") == (0, "Nothing running\n", "")
    assert desktop.run("toggle")[0] == 0, "the last task starts again"
    wait_for(lambda: tray_label(desktop, service).startswith("● Write report"), what="restart")
    assert desktop.run("stop")[0] == 0
    assert running_in(app, "main") == []


def test_status_without_vorla_exits_3_and_an_action_starts_it_in_the_background(desktop, watcher):
    assert desktop.run("status") == (3, "", "Vorla is not running.\n")
    try:
        assert desktop.run("add", "Plan the week", timeout=90)[0] == 0
        _, service = watcher.next_registration(timeout=30)
        status, out, _ = desktop.run("status", "--json")
        assert status == 0 and json.loads(out)["running"] is None
        assert not desktop.window_of_size(800, 600)[4], "started without its window"
    finally:
        assert desktop.run("--quit")[0] == 0


def voluntary_switches(pid):
    with open(f"/proc/{pid}/status") as status:
        line = next(line for line in status if line.startswith("voluntary_ctxt_switches"))
    return int(line.split()[1])


def test_watch_prints_on_change_steps_while_running_and_sleeps_otherwise(desktop, watcher):
    desktop.start()
    watch = subprocess.Popen([BINARY, "status", "--watch", "--format", "{name} {time}"],
                             env=desktop.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True)
    try:
        def line(timeout=10):
            ready, _, _ = select.select([watch.stdout], [], [], timeout)
            assert ready, "no line from --watch"
            return watch.stdout.readline().rstrip("\n")

        assert line() == "", "nothing runs: an empty line, which hides a bar's module"
        time.sleep(0.3)
        before = voluntary_switches(watch.pid)
        time.sleep(2)
        assert voluntary_switches(watch.pid) == before, "no wake-ups while nothing runs"

        assert desktop.run("start", "Focus")[0] == 0
        assert line() == "Focus 00:00:00"
        assert line(2) == "Focus 00:00:01", "steps each second while a timer runs"
        assert desktop.run("stop")[0] == 0
        assert line() == ""
    finally:
        watch.kill()
        watch.wait()


def test_desktop_entry_actions_show_today_and_the_new_task_field(desktop, watcher):
    app = desktop.start()
    desktop.request_close(desktop.window_of_size(800, 600)[0])
    wait_for(lambda: not desktop.window_of_size(800, 600)[4], what="main to hide")

    def activate(action):
        desktop.call(APP_ID, "/dev/vorla/app", "org.freedesktop.Application", "ActivateAction",
                     GLib.Variant("(sava{sv})", (action, [], {})))

    activate("today")
    wait_for(lambda: desktop.window_of_size(320, 400)[4], what="the popup")
    activate("new-task")
    wait_for(lambda: desktop.window_of_size(800, 600)[4], what="the main window")
    wait_for(lambda: app.eval("main", "return document.activeElement?.closest("
                                      "'[data-slot=add-task-form]') != null"),
             what="the add field to take the focus")
    assert desktop.run("start", "Focus")[0] == 0 and desktop.run("stop")[0] == 0
    activate("toggle")
    wait_for(lambda: running_in(app, "main") == ["Focus"], what="the last task to start")
