"""The real app notices time away while a timer runs: the X server's real idle
time (xdotool input, then none), and sleep and lock from a fake logind on a
private system bus and a fake screen saver. A test threshold of seconds is set
through the test control channel; the stored intervals are checked after
each answer."""

import json
import os
import re
import time

import pytest
from gi.repository import GLib

from vorla_app import APP_ID, wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")
TASK_ID = "2b0c1a9e-6a8e-4c52-9a57-3f7f1f7a0c11"


@pytest.fixture
def fake_session(desktop):
    from fake_session import FakeSession

    fake = FakeSession(desktop)
    yield fake
    fake.stop()


def now_ms():
    return int(time.time() * 1000)


def stored_task(app):
    return app.eval("main", "return JSON.parse(localStorage.getItem('vorla-tasks'))")[0]


def start_with_running_task(desktop, started_at):
    app = desktop.start(wait=False)
    app.wait_until_loaded(60)  # the machine may be busy
    task = {"id": TASK_ID, "name": "Write report", "date": time.strftime("%Y-%m-%d"),
            "completed": False, "totalFocusTime": 0, "isRunning": True, "startedAt": started_at,
            "focusIntervals": []}
    app.eval("main", f"localStorage.setItem('vorla-tasks', {json.dumps(json.dumps([task]))});"
                     "setTimeout(() => location.reload(), 0); return true")
    time.sleep(0.5)
    app.wait_until_loaded(60)
    wait_for(lambda: app.eval("main", "return !!document.querySelector("
                                      "'[aria-label=\"Pause timer for Write report\"]')"),
             what="the running task")
    return app


def set_threshold(desktop, ms):
    desktop.call(APP_ID, "/dev/vorla/app/AwayTestControl", "dev.vorla.AwayTestControl",
                 "SetThreshold", GLib.Variant("(u)", (ms,)))


def question(app):
    """The dialog's heading while it asks, else None."""
    return app.eval("main", "return document.querySelector("
                            "'[data-dialog=away]:not([data-ending-style]) [data-slot=alert-dialog-title]')"
                            "?.textContent ?? null")


def stored_question(app):
    return json.loads(app.eval("main", "return localStorage.getItem('vorla-away')") or "null")


def answer(app, button):
    app.click("main", f"[data-dialog=away] [data-answer='{button}']")
    wait_for(lambda: question(app) is None, what="the dialog to close")
    wait_for(lambda: stored_question(app) is None, what="the question to be cleared")


def check_asked(app, before, back=None):
    """The question is on screen (within a few seconds of `back`, the return's
    monotonic time); until it is answered, nothing of the task was written."""
    wait_for(lambda: question(app), timeout=20, what="the question")
    if back is not None:
        # Within a second of the input; the rest is margin for a busy machine.
        assert time.monotonic() - back < 3, time.monotonic() - back
    assert question(app).startswith("You were away for ")
    assert question(app).endswith("while \u201cWrite report\u201d was running")
    assert stored_task(app) == before
    assert app.eval("main", "return document.querySelector('[data-slot=task-time]').textContent"
                    ).endswith("away")
    return stored_question(app)


def come_back(desktop, by="key"):
    """The first input after the absence, as its monotonic time: a key, or a
    pointer move (a warp, which makes no raw input event)."""
    if by == "key":
        desktop.xdotool("key", "shift")
    else:
        desktop.xdotool("mousemove", 420, 380)
    return time.monotonic()


def test_real_idle_time_asks_on_return_and_each_answer_is_stored(desktop):
    started = now_ms() - 60_000
    app = start_with_running_task(desktop, started)
    before = stored_task(app)

    # Keep: the stretch runs on as it was.
    desktop.xdotool("mousemove", 300, 300)
    set_threshold(desktop, 3000)
    time.sleep(6)  # no input
    asked = check_asked(app, before, come_back(desktop))
    assert 5000 <= asked["to"] - asked["from"] <= 9000
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        desktop.screenshot(os.path.join(SHOTS, "away-question.png"))
    answer(app, "keep")
    assert stored_task(app) == before

    # Discard and continue: closed when the user left, running again from the answer.
    desktop.xdotool("mousemove", 300, 300)
    time.sleep(6)
    asked = check_asked(app, before, come_back(desktop, by="pointer"))
    answered = now_ms()
    answer(app, "discard-and-continue")
    task = stored_task(app)
    assert task["focusIntervals"] == [{"start": started, "end": asked["from"]}]
    assert task["totalFocusTime"] == (asked["from"] - started) // 1000
    assert task["isRunning"] and answered <= task["startedAt"] <= now_ms()

    # Discard and stop: the new stretch closes when the user left again.
    before = task
    desktop.xdotool("mousemove", 300, 300)
    time.sleep(6)
    come_back(desktop)
    asked = check_asked(app, before)
    answer(app, "discard-and-stop")
    task = stored_task(app)
    assert task["focusIntervals"][1] == {"start": before["startedAt"], "end": asked["from"]}
    assert not task["isRunning"] and task["startedAt"] is None


def test_sleep_and_lock_from_logind_and_the_screen_saver(desktop, fake_session):
    started = now_ms() - 60_000
    app = start_with_running_task(desktop, started)
    before = stored_task(app)

    for leave, back, reply in (("sleep", "wake", "keep"), ("lock-saver", "unlock-saver", "keep"),
                               ("lock-session", "unlock-session", "discard-and-stop")):
        desktop.xdotool("mousemove", 300, 300)
        set_threshold(desktop, 3000)
        left = now_ms()
        fake_session.send(leave)
        time.sleep(4)
        fake_session.send(back)
        returned = now_ms()
        desktop.xdotool("mousemove", 320, 320)
        asked = check_asked(app, before)
        assert left - 1000 <= asked["from"] <= left + 500, leave
        assert returned - 500 <= asked["to"] <= returned + 500, back
        answer(app, reply)

    task = stored_task(app)
    assert task["focusIntervals"] == [{"start": started, "end": asked["from"]}]
    assert not task["isRunning"]


def test_a_timer_left_running_over_a_quit_asks_at_the_next_start(desktop):
    started = now_ms() - 20 * 60_000
    app = start_with_running_task(desktop, started)
    app.eval("main", "localStorage.setItem('vorla-away-detection', "
                     "JSON.stringify({enabled: true, thresholdMinutes: 5})); return true")
    # The clock: Vorla last ran six minutes ago. Set just after the running
    # page renewed its mark, so no renewal comes before the quit.
    renewed = app.eval("main", "return localStorage.getItem('vorla-alive')")
    wait_for(lambda: app.eval("main", "return localStorage.getItem('vorla-alive')") != renewed,
             timeout=30, what="the mark to be renewed")
    closed_at = now_ms() - 6 * 60_000
    app.eval("main", f"localStorage.setItem('vorla-alive', '{closed_at}'); return true")
    assert app.terminate() == 0

    app = desktop.start(wait=False)
    app.wait_until_loaded(60)  # the machine may be busy
    wait_for(lambda: question(app), what="the question at start")
    assert re.fullmatch("Vorla was closed for [67] min while \u201cWrite report\u201d was running", question(app))
    assert stored_question(app)["from"] == closed_at
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        desktop.screenshot(os.path.join(SHOTS, "closed-question.png"))
    answer(app, "discard-and-continue")
    task = stored_task(app)
    assert task["focusIntervals"] == [{"start": started, "end": closed_at}]
    assert task["isRunning"]
