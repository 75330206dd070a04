"""Sync through a folder the user already syncs, as the real app does it:
the folder set from the command line or the chooser, the page's reads and
writes in its device folder, and the folder's changes told to the main page
once a burst."""

import os
import shutil
import time

from gi.repository import GLib

from test_transfer import answer_next_dialog, invoke, transfer
from vorla_app import wait_for

OTHER_DEVICE = "fedcba9876543210fedcba9876543210"


def listen(app):
    """Counts the page's "vorla-sync" events from now on, by reason."""
    app.eval("main", """
        window.syncEvents = [];
        window.addEventListener('vorla-sync', (event) => window.syncEvents.push(event.detail.reason));
        return null""")


def events(app):
    return app.eval("main", "return window.syncEvents")


def quiet(app, seconds=1.5):
    """Waits until no event has come for a while, then forgets the ones heard."""
    heard = -1
    while heard != len(events(app)):
        heard = len(events(app))
        time.sleep(seconds)
    app.eval("main", "window.syncEvents.length = 0; return null")


def settings(app):
    return invoke(app, "main", "sync_settings")["value"]


def shared_folder(desktop, name="Sync"):
    path = os.path.join(desktop.home, name)
    os.makedirs(path)
    return path


def test_the_command_line_sets_the_folder_for_the_next_start_and_in_the_running_one(desktop):
    shared = shared_folder(desktop)
    status, _, stderr = desktop.run("--sync-folder", os.path.join(desktop.home, "nowhere"))
    assert status == 2 and "does not exist" in stderr
    status, _, stderr = desktop.run("--sync-folder", shared + "/")
    assert (status, stderr) == (0, "")
    assert desktop.toplevels() == [], "setting the folder starts no Vorla"
    status, stdout, _ = desktop.run("--help")
    assert "--sync-folder=DIR" in stdout

    app = desktop.start()
    first = settings(app)
    assert first["folder"] == shared
    assert len(first["deviceId"]) == 32 and first["deviceName"]

    listen(app)
    assert desktop.run("--sync-folder", "none")[0] == 0
    wait_for(lambda: "settings" in events(app), what="the settings event")
    assert settings(app) == {**first, "folder": None}
    assert desktop.run("--sync-folder", shared)[0] == 0
    wait_for(lambda: settings(app)["folder"] == shared, what="the folder again")
    assert settings(app)["deviceId"] == first["deviceId"], "the device keeps its id"


def test_the_command_line_fails_with_the_reason_when_the_folder_is_not_taken(desktop):
    shared = shared_folder(desktop)
    unwritable = shared_folder(desktop, "Unwritable")
    # Where Vorla's own folder goes, a file: no Vorla can write there.
    open(os.path.join(unwritable, "Vorla"), "w").close()
    kept = os.path.join(desktop.home, "config", "vorla", "sync.ini")

    def refused(folder, reason):
        status, stdout, stderr = desktop.run("--sync-folder", folder)
        assert (status, stdout) == (1, "") and reason in stderr, (status, stderr)

    def block_settings():
        """The settings file replaced by a folder, so keeping them fails."""
        if os.path.exists(kept):
            os.remove(kept)
        os.makedirs(os.path.join(kept, "in-the-way"))

    # With no Vorla running, for the next start.
    refused(unwritable, "Unwritable/Vorla is not a folder")
    assert not os.path.exists(kept)
    block_settings()
    refused(shared, "Could not keep the sync settings")
    shutil.rmtree(kept)
    assert desktop.run("--sync-folder", shared) == (0, "", "")

    app = desktop.start()
    assert settings(app)["folder"] == shared
    refused(unwritable, "Unwritable/Vorla is not a folder")
    block_settings()
    refused("none", "Could not keep the sync settings")
    assert settings(app)["folder"] == shared, "the running Vorla goes on with the folder it had"


def test_the_page_writes_its_own_folder_reads_all_and_hears_other_devices(desktop):
    shared = shared_folder(desktop)
    app = desktop.start()
    answer_next_dialog(desktop, shared)
    chosen = invoke(app, "main", "sync_choose_folder")["value"]
    assert transfer(desktop, "DialogShown", reply="(s)")[0].startswith("Sync folder over main")
    own = chosen["deviceId"]
    listen(app)

    path = f"{own}/probe.json"
    assert invoke(app, "main", "sync_write", {"path": path, "text": "{\"sum\":\"x\"}"}) == {"value": None}
    with open(os.path.join(shared, "Vorla", path)) as written:
        assert written.read() == "{\"sum\":\"x\"}"
    left = [name for name in os.listdir(os.path.join(shared, "Vorla", own)) if name.startswith(".")]
    assert left == [], "no temporary file is left behind"
    for hostile in [f"{OTHER_DEVICE}/records.json", f"../{path}", f"{own}/../x", f"{own}/.hidden", ""]:
        assert "error" in invoke(app, "main", "sync_write", {"path": hostile, "text": "x"}), hostile

    # Another device's files arrive, the way a sync tool puts them in place,
    # once the page's own first files are written and heard.
    quiet(app)
    other = os.path.join(shared, "Vorla", OTHER_DEVICE)
    os.makedirs(other)
    for n in range(5):
        with open(os.path.join(other, f"records-0000000{n}.json"), "w") as f:
            f.write(f"record {n}")
    wait_for(lambda: "changed" in events(app), what="the changed event")
    time.sleep(1)
    assert 1 <= events(app).count("changed") <= 2, events(app)

    read = invoke(app, "main", "sync_read", {"have": [path]})["value"]
    assert read["ok"] and f"{OTHER_DEVICE}/records-00000004.json" in read["names"]
    others = [f["path"] for f in read["files"] if f["path"].startswith(OTHER_DEVICE)]
    assert others == [f"{OTHER_DEVICE}/records-0000000{n}.json" for n in range(5)]
    assert path not in [f["path"] for f in read["files"]], "what the page has is not sent again"

    assert invoke(app, "main", "sync_remove", {"path": path}) == {"value": None}
    assert not os.path.exists(os.path.join(shared, "Vorla", path))


def test_a_folder_that_goes_away_says_so_and_is_heard_when_it_comes_back(desktop):
    shared = shared_folder(desktop)
    assert desktop.run("--sync-folder", shared)[0] == 0
    app = desktop.start()
    own = settings(app)["deviceId"]
    # A file of its own: the page writes device.json itself as it joins, and two
    # writes of one file at once share its temporary name.
    assert invoke(app, "main", "sync_write", {"path": f"{own}/probe.json", "text": "{}"}) == {"value": None}
    listen(app)

    os.rename(shared, shared + "-unmounted")
    wait_for(lambda: "changed" in events(app), what="the change")
    read = invoke(app, "main", "sync_read", {"have": []})["value"]
    assert read == {"ok": False, "reason": "The sync folder is missing"}
    written = invoke(app, "main", "sync_write", {"path": f"{own}/records-1.json", "text": "x"})
    assert written == {"error": "The sync folder is missing"}
    assert not os.path.exists(shared), "the missing folder is not made again"

    quiet(app)
    os.rename(shared + "-unmounted", shared)
    wait_for(lambda: "changed" in events(app), timeout=15, what="the change when it came back")
    assert f"{own}/probe.json" in invoke(app, "main", "sync_read", {"have": []})["value"]["names"]
