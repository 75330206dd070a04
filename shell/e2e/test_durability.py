"""The real app under faults: the whole process tree killed at random points in
a stream of changes, a data disk that is full or read-only, and a change that
storage refused in one window while the other window writes."""

import contextlib
import json
import os
import random
import stat
import subprocess
import threading
import time

import pytest
from gi.repository import GLib

from vorla_app import CONTROL_PATH, APP_ID, wait_for

TRIALS = int(os.environ.get("VORLA_KILL_TRIALS", "24"))
WARNING = "Changes are not being saved"

# Runs in the page before each action: finds controls by their accessible
# names and does what a click or key press does.
PAGE_HELPERS = r"""
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const labelled = (label) => [...document.querySelectorAll('[aria-label]')]
  .find((element) => element.getAttribute('aria-label') === label);
const names = () => [...document.querySelectorAll('[data-task-id] [aria-label^="Rename "]')]
  .map((button) => button.getAttribute('aria-label').slice(7));
// By the clock: a hidden window's timers fire only once a second.
const until = async (find, ms = 3000) => {
  const end = Date.now() + ms;
  for (;;) { const found = find(); if (found || Date.now() > end) return found; await sleep(10); }
};
const type = (input, text) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, text);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};
const key = (element, name) =>
  element.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
const confirm = async () => {
  (await until(() => document.querySelector('[data-slot=alert-dialog-action]')))?.click();
  await until(() => !document.querySelector('[data-slot=alert-dialog-backdrop]'));
};
const saved = () => ({
  tasks: localStorage.getItem('vorla-tasks'),
  revision: Number(localStorage.getItem('vorla-tasks-revision')),
  theme: localStorage.getItem('vorla-theme'),
  themeRevision: Number(localStorage.getItem('vorla-theme-revision')),
});
"""

ACT = PAGE_HELPERS + r"""
const [kind, pick, fresh] = %s;
const all = names();
const target = all.length ? all[pick %% all.length] : null;
const click = (label) => labelled(label)?.click();
if (kind === 'add' || !target) {
  const input = labelled('Task name');
  type(input, fresh);
  input.form.requestSubmit();
} else if (kind === 'rename') {
  click('Rename ' + target);
  const input = await until(() => labelled('New name for ' + target));
  if (input) { type(input, fresh); key(input, 'Enter'); }
} else if (kind === 'check') {
  click('Mark ' + target + ' as completed');
} else if (kind === 'timer') {
  (labelled('Play timer for ' + target) ?? labelled('Pause timer for ' + target))?.click();
} else if (kind === 'reorder') {
  const row = labelled('Rename ' + target).closest('[data-task-id]');
  row.focus();
  key(row, ' ');
  key(row, pick %% 2 ? 'ArrowUp' : 'ArrowDown');
  key(row, ' ');
} else if (kind === 'delete') {
  click('Delete ' + target);
  await confirm();
} else if (kind === 'clear') {
  click('Clear all data');
  await confirm();
} else if (kind === 'theme') {
  const choices = ['Light theme', 'Dark theme', 'System theme']
    .filter((label) => labelled(label)?.getAttribute('aria-pressed') !== 'true');
  click(choices[pick %% choices.length]);
}
return saved();
"""

KINDS = ["add"] * 4 + ["rename", "check", "timer", "timer", "reorder", "delete", "theme"]


def start(desktop):
    # A loaded machine can take long to bring both pages up; the trials only
    # measure what happens after.
    app = desktop.start(wait=False)
    app.wait_until_loaded(timeout=90)
    return app


def on_disk(app, name):
    """The newest revision of a copy that reached the disk; None when the app keeps no copies."""
    try:
        (revision,) = app.desktop.call(APP_ID, CONTROL_PATH, "dev.vorla.TestControl.Journal",
                                       "OnDisk", GLib.Variant("(s)", (name,)), "(x)")
        return revision
    except GLib.Error as error:
        if "UnknownMethod" in str(error) or "No such interface" in str(error):
            return None
        raise


def copy_revisions(desktop):
    """The revisions of the copies on disk now: what storage must reach once the app has read them."""
    revisions = {}
    for name in ("tasks", "theme"):
        try:
            with open(os.path.join(desktop.home, "data", "vorla", f"{name}.json")) as copy:
                revisions[name] = json.load(copy)["revision"]
        except (OSError, ValueError, KeyError):
            revisions[name] = 0
    return revisions


def settled_state(app, copies=None):
    """What the restarted app holds once it has compared storage with its copies."""
    keeps_copies = on_disk(app, "tasks") is not None
    read = lambda: app.eval("main", PAGE_HELPERS + "return saved();")
    if keeps_copies and copies:
        try:
            wait_for(lambda: (lambda state: state["revision"] >= copies["tasks"]
                              and state["themeRevision"] >= copies["theme"])(read()),
                     timeout=20, what="storage to take the copies")
        except AssertionError:
            pass  # compared below: what storage holds then is what the user sees
    return read(), keeps_copies


def running_ids(tasks_text):
    return {task["id"] for task in json.loads(tasks_text or "[]") if task["isRunning"]}


class Trial:
    """One stream of changes, cut short by a kill of the whole process tree."""

    def __init__(self, app, start, keeps_copies, rng, counter):
        self.app, self.rng, self.counter = app, rng, counter
        self.keeps_copies = keeps_copies
        start["tasks_acked"] = start["theme_acked"] = True
        start["tasks_changed"] = start["theme_changed"] = False
        self.snapshots = [start]
        self.killed_at = None
        self.slowest_ack = 0.0  # from an action's end to seeing its copy on disk
        # A kill waits for the action under way: the test knows each action's
        # outcome, and what follows (writes on their way to the disk) is fair game.
        self.acting = threading.Lock()

    def run(self, changes_first, kill_after):
        """Makes `changes_first` changes, then goes on changing until the kill
        `kill_after` seconds later lands, wherever the stream then is."""
        killer = threading.Timer(kill_after, self.kill)
        try:
            while self.killed_at is None:
                if len(self.snapshots) > changes_first and not killer.ident:
                    killer.start()
                self.change()
        except GLib.Error:
            if self.killed_at is None:
                raise  # not the kill: a failing step
        finally:
            if killer.ident:
                killer.join()

    def kill(self):
        with self.acting:
            self.killed_at = time.monotonic()
            self.app.kill_tree()

    def change(self):
        self.counter[0] += 1
        pick = self.rng.randrange(1000)
        arguments = [self.rng.choice(KINDS), pick, f"Task {self.counter[0]}"]
        with self.acting:
            if self.killed_at is not None:
                return
            state = self.app.eval("main", ACT % json.dumps(arguments))
            state["done_at"] = time.monotonic()
        last = self.snapshots[-1]
        state["tasks_changed"] = state["tasks"] != last["tasks"]
        state["theme_changed"] = state["theme"] != last["theme"]
        if not (state["tasks_changed"] or state["theme_changed"]):
            return
        self.snapshots.append(state)
        state["tasks_acked"] = not state["tasks_changed"]
        state["theme_acked"] = not state["theme_changed"]
        if not self.keeps_copies:  # an app without copies counts a change done as kept
            state["tasks_acked"] = state["theme_acked"] = True
            return
        while not (state["tasks_acked"] and state["theme_acked"]):
            state["tasks_acked"] = state["tasks_acked"] or on_disk(self.app, "tasks") >= state["revision"]
            state["theme_acked"] = (state["theme_acked"]
                                    or on_disk(self.app, "theme") >= state["themeRevision"])
            time.sleep(0.002)
        self.slowest_ack = max(self.slowest_ack, time.monotonic() - state["done_at"])

    def losses(self, restored):
        """(acknowledged changes, lost ones, the longest time a lost one had before the kill, timer back)."""
        acked = lost = 0
        worst = 0.0
        for part in ("tasks", "theme"):
            changes = [i for i, s in enumerate(self.snapshots) if i and s[f"{part}_changed"]]
            kept = [i for i in changes if self.snapshots[i][f"{part}_acked"]]
            acked += len(kept)
            matches = [i for i, s in enumerate(self.snapshots) if s[part] == restored[part]]
            newest = max(matches, default=-1)
            gone = [i for i in kept if i > newest]
            lost += len(gone)
            for i in gone:
                worst = max(worst, self.killed_at - self.snapshots[i]["done_at"])
        last_kept = max(i for i, s in enumerate(self.snapshots) if s["tasks_acked"])
        matched_later = any(s["tasks"] == restored["tasks"] for s in self.snapshots[last_kept:])
        back = not matched_later and bool(
            running_ids(restored["tasks"]) - running_ids(self.snapshots[last_kept]["tasks"]))
        return acked, lost, worst, back


def test_a_kill_of_the_whole_tree_loses_no_acknowledged_change(desktop):
    seed = int(os.environ.get("VORLA_KILL_SEED", str(random.randrange(1 << 30))))
    rng = random.Random(seed)
    counter = [0]
    totals = {"acked": 0, "lost": 0, "worst": 0.0, "timers back": 0, "slowest ack": 0.0}
    app = start(desktop)
    state, keeps_copies = settled_state(app)
    for _ in range(TRIALS):
        trial = Trial(app, state, keeps_copies, rng, counter)
        trial.run(rng.randrange(6), rng.uniform(0, 0.3))
        copies = copy_revisions(desktop)
        app = start(desktop)
        state, keeps_copies = settled_state(app, copies)
        acked, lost, worst, back = trial.losses(state)
        totals["acked"] += acked
        totals["lost"] += lost
        totals["worst"] = max(totals["worst"], worst)
        totals["timers back"] += back
        totals["slowest ack"] = max(totals["slowest ack"], trial.slowest_ack)
    print(f"\nkill trials: {TRIALS} (seed {seed}), acknowledged changes: {totals['acked']}, "
          f"lost: {totals['lost']}, worst window: {totals['worst'] * 1000:.0f} ms, "
          f"timers back: {totals['timers back']}, "
          f"slowest acknowledgement: {totals['slowest ack'] * 1000:.0f} ms")
    assert totals["lost"] == 0 and totals["timers back"] == 0, totals
    assert totals["acked"] > TRIALS  # the stream really ran


def warning_shown(app, label):
    return app.eval(label, "return !!document.querySelector('[role=alert]')"
                           f"?.textContent.includes({WARNING!r})")


def names(app, label="main"):
    return app.eval(label, PAGE_HELPERS + "return names();")


@contextlib.contextmanager
def unwritable(folder):
    """`folder` with no room for anything (a full small disk; without root, no
    write permission). Yields the function that gives the room back."""
    os.makedirs(folder, exist_ok=True)
    if os.geteuid() != 0:  # permissions stop anyone but root
        os.chmod(folder, 0o500)
        try:
            yield lambda: os.chmod(folder, 0o700)
        finally:
            os.chmod(folder, 0o700)
        return
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m,mode=0700", "vorla-full", folder],
                             capture_output=True)
    if mounted.returncode != 0:
        pytest.skip("root here may not mount a small disk: " + mounted.stderr.decode().strip())
    filler = os.path.join(folder, "filler")
    try:
        with open(filler, "wb") as out:
            with contextlib.suppress(OSError):
                while True:
                    out.write(b"\0" * 65536)
                    out.flush()
        yield lambda: os.remove(filler)
    finally:
        subprocess.run(["umount", "-l", folder], check=False)


def test_a_full_data_disk_shows_the_warning_and_keeps_what_was_typed(desktop):
    data = os.path.join(desktop.home, "data")
    with unwritable(data) as make_room:
        app = start(desktop)
        wait_for(lambda: warning_shown(app, "main") and warning_shown(app, "popup"),
                 what="the warning in both windows")
        app.click("main", "input[aria-label='Task name']")
        app.type("Typed while full", then="Return")
        wait_for(lambda: "Typed while full" in names(app), what="the typed task")
        typed = names(app)
        make_room()
        # No further change: the stores try again by themselves.
        wait_for(lambda: not warning_shown(app, "main") and not warning_shown(app, "popup"),
                 timeout=20, what="the warning to clear")
        app.kill_tree()
        app = start(desktop)
        settled_state(app)
        assert names(app) == typed
        assert not warning_shown(app, "main")
        app.kill_tree()


FILL_STORAGE = r"""
// The largest filler that fits, less the room asked for. The search starts
// from 5 MiB of key and value characters, the engine's quota.
let used = 0;
for (let i = 0; i < localStorage.length; i++) {
  const key = localStorage.key(i);
  if (key !== 'filler') used += key.length + localStorage.getItem(key).length;
}
const fitsIn = (size) => {
  try { localStorage.setItem('filler', 'x'.repeat(size)); return true; } catch { return false; }
};
let fits = 5242880 - used - 'filler'.length, fails = fits + 1;
for (let step = 1; !fitsIn(fits); step *= 2) { fails = fits; fits -= step; }
for (let step = 1; fitsIn(fails); step *= 2) { fits = fails; fails += step; }
while (fails - fits > 1) {
  const size = (fits + fails) >> 1;
  if (fitsIn(size)) fits = size; else fails = size;
}
localStorage.setItem('filler', 'x'.repeat(fits - %d));
return fits;
"""


def test_a_change_storage_refused_survives_the_other_windows_write(desktop):
    app = start(desktop)
    settled_state(app)
    app.eval("main", PAGE_HELPERS + "labelled('Clear all data').click(); await confirm(); return 1")
    for name in ("Short", "Another"):
        app.eval("main", PAGE_HELPERS + f"""
            const input = labelled('Task name'); type(input, {name!r}); input.form.requestSubmit();
            return 1""")
    wait_for(lambda: names(app, "popup") == ["Short", "Another"], what="the popup to follow")
    # Storage nearly full: a long new task no longer fits, a deleted short one frees too little.
    app.eval("main", FILL_STORAGE % 40)
    long_name = "Kept in main " + "x" * 200
    app.eval("main", PAGE_HELPERS + f"""
        const input = labelled('Task name'); type(input, {long_name!r}); input.form.requestSubmit();
        return 1""")
    wait_for(lambda: warning_shown(app, "main"), what="the warning in main")
    assert names(app) == ["Short", "Another", long_name]

    app.eval("popup", PAGE_HELPERS + "labelled('Delete Short').click(); await confirm(); return 1")
    wait_for(lambda: names(app) == ["Another", long_name], what="main to take the popup's delete")
    assert warning_shown(app, "main"), "the warning stays until a write succeeds"

    app.eval("main", "localStorage.removeItem('filler'); return 1")
    wait_for(lambda: not warning_shown(app, "main"), timeout=20, what="the warning to clear")
    wait_for(lambda: names(app, "popup") == ["Another", long_name], what="the popup to see both")
    assert app.terminate() == 0
    app = start(desktop)
    assert names(app) == ["Another", long_name]


def test_the_data_folder_and_the_copies_are_the_users_alone(desktop):
    data = os.path.join(desktop.home, "data", "vorla")
    os.makedirs(data, mode=0o755)  # as an earlier start may have left it
    os.chmod(data, 0o755)
    app = start(desktop)
    app.eval("main", PAGE_HELPERS + "labelled('Dark theme').click(); return 1")
    wait_for(lambda: on_disk(app, "tasks") >= 0 and on_disk(app, "theme") >= 1, what="both copies")
    mode = lambda *path: stat.S_IMODE(os.stat(os.path.join(*path)).st_mode)
    assert mode(data) == 0o700
    assert mode(desktop.home, "cache", "vorla") == 0o700
    assert (mode(data, "tasks.json"), mode(data, "theme.json")) == (0o600, 0o600)
