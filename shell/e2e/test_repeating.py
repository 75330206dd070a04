"""A task that repeats every day comes back on the next day when the clock
passes midnight while Vorla runs, with no window shown or focused meanwhile.
The whole app (the shell and the web engine's processes) runs under
libfaketime, whose offset the test moves through a file: first to a quiet
noon, then to a few seconds before midnight."""

import datetime
import glob
import json
import os
import time

from vorla_app import wait_for

# Debian's faketime package, in the machine's own multiarch folder.
LIBFAKETIME = next(iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")), "libfaketime.so.1")


def offset_to(moment):
    """libfaketime's offset, in whole seconds, that shows `moment` (local time) now."""
    return f"{round(moment.timestamp() - time.time()):+d}"


def stored(app):
    return json.loads(app.eval("main", "return localStorage.getItem('vorla-tasks')") or "[]")


def test_a_daily_task_comes_back_after_midnight_while_vorla_runs(desktop):
    day = datetime.date.today() + datetime.timedelta(days=3)
    noon = datetime.datetime.combine(day, datetime.time(12, 0))
    clock = os.path.join(desktop.home, "faketime")
    with open(clock, "w") as f:
        f.write(offset_to(noon))
    desktop.extra_env.update({
        "LD_PRELOAD": LIBFAKETIME,
        "FAKETIME_TIMESTAMP_FILE": clock,
        # Read again each second, so the move below reaches every process at once.
        "FAKETIME_CACHE_DURATION": "1",
        # GLib's and the engine's timers run on the monotonic clock: left alone, they keep real pace.
        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
    })
    app = desktop.start(wait=False)
    app.wait_until_loaded(60)
    today = day.isoformat()
    assert app.eval("main", "const d = new Date(); return [d.getDate(), d.getHours()]") == [day.day, 12]

    standup = {"id": "standup", "name": "Standup", "date": today, "completed": False,
               "totalFocusTime": 0, "isRunning": False, "focusIntervals": [],
               "seriesId": "standup", "repeat": {"days": [0, 1, 2, 3, 4, 5, 6], "last": today}}
    with open(clock, "w") as f:
        f.write(offset_to(datetime.datetime.combine(day, datetime.time(23, 59, 50))))
    time.sleep(1.5)  # past libfaketime's cache
    # Loaded again at 23:59:50, the page's own midnight timer is ten seconds away.
    app.eval("main", f"localStorage.setItem('vorla-tasks', {json.dumps(json.dumps([standup]))});"
                     "setTimeout(() => location.reload(), 0); return true")
    time.sleep(0.5)
    app.wait_until_loaded(60)
    assert [t["date"] for t in stored(app)] == [today], "nothing is made before midnight"

    tomorrow = (day + datetime.timedelta(days=1)).isoformat()
    # A hidden page's timers may be held back by the engine, the longer it has
    # been hidden and the busier the machine: allow for that, not for a late day.
    wait_for(lambda: len(stored(app)) == 2, timeout=120, what="the next day's occurrence")
    made = stored(app)[1]
    assert (made["name"], made["date"], made["seriesId"], made["repeat"]["last"]) == \
        ("Standup", tomorrow, "standup", tomorrow)
    # The shell's copy on disk has it too: it survives a quit straight away.
    durable = os.path.join(desktop.home, "data", "vorla", "tasks.json")
    wait_for(lambda: tomorrow in open(durable).read(), what="the copy on disk")
    # Only once, however long Vorla then runs on that day.
    time.sleep(2)
    assert len(stored(app)) == 2
