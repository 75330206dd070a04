"""The task list in and out of files: the native save and open dialogs (the
test build answers them without showing them), the daily backups, and
`vorla --export` with and without a Vorla running."""

import csv
import io
import json
import os
import stat

from gi.repository import GLib

from vorla_app import APP_ID, wait_for

TRANSFER = ("/dev/vorla/app/TestControl/Transfer", "dev.vorla.TestControl.Transfer")
TASKS_LIST = {"revision": 3, "tasks": [
    {"id": "a", "name": "=SUM(A1)", "date": "2026-03-02", "completed": True, "totalFocusTime": 1500,
     "isRunning": False, "startedAt": None,
     "focusIntervals": [{"start": 1772442000000, "end": 1772443500000}]},
    {"id": "b", "name": "Write, report", "date": "2026-03-09", "completed": False, "totalFocusTime": 0,
     "isRunning": False, "startedAt": None, "focusIntervals": []},
]}


def invoke(app, label, command, args=None):
    """A native command as the page sends it: {"value": ...} or {"error": message}."""
    message = json.dumps({"command": command, "args": args or {}})
    return app.eval(label, f"""
        try {{ return {{ value: await window.webkit.messageHandlers.vorla.postMessage({message}) }}; }}
        catch (error) {{ return {{ error: error.message }}; }}""")


def transfer(desktop, method, args=None, reply="()"):
    return desktop.call(APP_ID, *TRANSFER, method, args, reply, timeout_ms=30000)


def answer_next_dialog(desktop, path):
    transfer(desktop, "AnswerNextDialog", GLib.Variant("(sb)", (path or "", path is None)))


def data_dir(desktop):
    return os.path.join(desktop.home, "data", "vorla")


def seed_list(desktop, app):
    """The list in the page's storage, as the store writes it, and in its durable copy."""
    app.eval("main", f"""
        localStorage.setItem('vorla-tasks-revision', '3');
        localStorage.setItem('vorla-tasks', {json.dumps(json.dumps(TASKS_LIST["tasks"]))});
        return null""")
    invoke(app, "main", "write_journal", {"name": "tasks", "revision": 3, "text": json.dumps(TASKS_LIST)})


def test_save_and_open_go_through_the_dialog_over_the_calling_window(desktop):
    app = desktop.start()
    target = os.path.join(desktop.home, "exports", "march.csv")
    os.makedirs(os.path.dirname(target))
    answer_next_dialog(desktop, target)
    saved = invoke(app, "main", "save_export", {"suggestedName": "vorla-march.csv", "text": "a,b\r\n", "kind": "csv"})
    assert saved == {"value": {"path": target}}
    assert open(target, newline="").read() == "a,b\r\n"
    assert transfer(desktop, "DialogShown", reply="(s)") == ("Export tasks over main as vorla-march.csv",)

    answer_next_dialog(desktop, None)
    assert invoke(app, "main", "save_export", {"suggestedName": "x.json", "text": "{}", "kind": "json"}) == {"value": None}

    os.chmod(os.path.dirname(target), 0o500)
    answer_next_dialog(desktop, os.path.join(os.path.dirname(target), "refused.csv"))
    refused = invoke(app, "main", "save_export", {"suggestedName": "x.csv", "text": "x", "kind": "csv"})
    os.chmod(os.path.dirname(target), 0o700)
    if os.geteuid() != 0:  # root writes anyway
        assert refused["error"].startswith("Could not write ") and "Permission denied" in refused["error"]

    source = os.path.join(desktop.home, "old-tasks.json")
    with open(source, "w") as f:
        f.write('[{"name": "Émile"}]')
    answer_next_dialog(desktop, source)
    opened = invoke(app, "popup", "open_import")
    assert opened == {"value": {"name": "old-tasks.json", "text": '[{"name": "Émile"}]'}}
    assert transfer(desktop, "DialogShown", reply="(s)")[0].startswith("Import tasks over popup")
    assert app.terminate() == 0


def test_daily_backups_keep_fourteen_private_copies(desktop):
    desktop.extra_env["VORLA_TEST_TODAY"] = "2026-02-20"
    app = desktop.start()
    seed_list(desktop, app)
    # Started before the list existed: nothing to back up yet; then fifteen days go by.
    for day in range(1, 16):
        transfer(desktop, "ChangeDay", GLib.Variant("(s)", (f"2026-03-{day:02d}",)))
    backups = os.path.join(data_dir(desktop), "backups")
    names = sorted(os.listdir(backups))
    assert names == [f"tasks-2026-03-{day:02d}.json" for day in range(2, 16)]
    assert stat.S_IMODE(os.stat(backups).st_mode) == 0o700
    assert {stat.S_IMODE(os.stat(os.path.join(backups, n)).st_mode) for n in names} == {0o600}
    with open(os.path.join(data_dir(desktop), "tasks.json")) as f:
        durable = f.read()
    assert open(os.path.join(backups, names[-1])).read() == durable

    listed = invoke(app, "main", "list_backups")["value"]
    assert [b["name"] for b in listed] == names[::-1] and listed[0]["date"] == "2026-03-15"
    assert invoke(app, "main", "read_backup", {"name": names[0]}) == {"value": durable}
    assert "error" in invoke(app, "main", "read_backup", {"name": "../tasks.json"})

    # A change on the last day reaches that day's copy at quit.
    changed = dict(TASKS_LIST, revision=4)
    invoke(app, "main", "write_journal", {"name": "tasks", "revision": 4, "text": json.dumps(changed)})
    assert app.terminate() == 0
    assert json.load(open(os.path.join(backups, "tasks-2026-03-15.json")))["revision"] == 4


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def test_command_line_export_with_and_without_a_running_vorla(desktop):
    app = desktop.start()
    seed_list(desktop, app)
    running_csv = os.path.join(desktop.home, "running.csv")
    status, _, err = desktop.run("--export", running_csv, "--from", "2026-03-01", "--to", "2026-03-05")
    assert status == 0, err
    rows = read_csv(running_csv)
    assert any("'=SUM(A1)" in row for row in rows), rows  # neutralised for spreadsheets
    assert not any("Write, report" in row for row in rows), "outside the range"

    # A folder of that name: even root cannot write a file there.
    os.makedirs(os.path.join(desktop.home, "taken.csv"))
    status, _, err = desktop.run("--export", os.path.join(desktop.home, "taken.csv"))
    assert status == 1 and "Could not write" in err and "taken.csv" in err, err
    status, _, err = desktop.run("--export", os.path.join(desktop.home, "typo", "x.csv"))
    assert status == 1 and "No such folder" in err, err
    assert not os.path.exists(os.path.join(desktop.home, "typo"))
    assert app.terminate() == 0

    # Not running: the stored list, read without a window or a tray.
    relative = "all.json"
    status, _, err = desktop.run("--export", os.path.join(desktop.home, relative), "--format", "json")
    assert status == 0, err
    exported = json.load(open(os.path.join(desktop.home, relative)))
    assert exported["app"] == "Vorla" and [t["id"] for t in exported["tasks"]] == ["a", "b"]
    assert desktop.toplevels() == []

    for args, message in [(["--from", "2026-03-09", "--to", "2026-03-01"], "is after --to"),
                          (["--to", "2026-02-30"], "is not a date")]:
        status, _, err = desktop.run("--export", os.path.join(desktop.home, "bad.csv"), *args)
        assert status == 2 and message in err, err
    assert not os.path.exists(os.path.join(desktop.home, "bad.csv"))
