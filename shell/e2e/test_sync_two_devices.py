"""Two real Vorlas syncing through one shared folder, as two computers would
through a folder a sync tool keeps in step: what one does shows on the other,
and one timer runs at a time across them."""

import os
import shutil
import time

import pytest

from sync_devices import start_devices
from vorla_app import wait_for


@pytest.fixture
def devices():
    both = start_devices(2)
    yield both
    for device in both:
        device.close()
    shutil.rmtree(both[0].shared, ignore_errors=True)


def test_adds_renames_and_the_timer_follow_across_devices(devices):
    a, b = devices
    a.run("add", "Plan the trip")
    wait_for(lambda: "Plan the trip" in b.names(), timeout=10, what="A's add on B")

    # A rename on B, made in B's window as its user would.
    b.app.click("main", "[aria-label='Rename Plan the trip']")
    wait_for(lambda: b.app.eval("main", "return !!document.querySelector(\"input[aria-label='New name for Plan the trip']\")"),
             what="the editor")
    b.desktop.xdotool("key", "ctrl+a")
    b.app.type("Plan the summer trip", then="Return")
    wait_for(lambda: "Plan the summer trip" in a.names() and "Plan the trip" not in a.names(),
             timeout=10, what="B's rename on A")

    # A's timer runs; starting another task on B closes A's stretch.
    a.run("start", "Plan the summer trip")
    wait_for(lambda: a.task("Plan the summer trip")["isRunning"], what="A's timer")
    b.run("start", "Pack the bags")
    wait_for(lambda: not a.task("Plan the summer trip")["isRunning"], timeout=10,
             what="A's timer to stop when B started")
    stretches = a.task("Plan the summer trip")["focusIntervals"]
    assert stretches and stretches[-1]["end"] is not None
    wait_for(lambda: a.task("Pack the bags") is not None, timeout=10, what="B's task on A")
    assert b.task("Pack the bags")["isRunning"]


LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


@pytest.mark.skipif(not os.path.exists(LIBFAKETIME), reason="libfaketime is not installed")
def test_a_device_whose_clock_is_ten_minutes_slow_still_wins_with_its_later_edit():
    # Every process of B (the web engine's too) reads a wall clock 10 minutes
    # behind; its monotonic clock is left alone, as a wrong wall clock leaves it.
    slow = {"LD_PRELOAD": LIBFAKETIME, "FAKETIME": "-10m", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
    a, b = start_devices(2, envs={1: slow})
    try:
        lag = (time.time() * 1000 - b.app.eval("main", "return Date.now()")) / 60_000
        assert 9.5 < lag < 10.5, f"B's page is {lag:.1f} minutes behind"

        a.run("add", "Water the plants")
        wait_for(lambda: b.task("Water the plants"), timeout=10, what="A's add on B")
        a.rename("Water the plants", "Water the ferns")
        wait_for(lambda: b.task("Water the ferns"), timeout=10, what="A's rename on B")
        # B's rename comes after A's in real order, though B's wall clock puts it 10 minutes before.
        b.rename("Water the ferns", "Water the roses")
        wait_for(lambda: a.task("Water the roses"), timeout=10, what="B's later rename on A")
        a.check("Water the roses")
        # And A's later check holds on B, whose clock lags behind A's stamp.
        wait_for(lambda: (b.task("Water the roses") or {}).get("completed"), timeout=10,
                 what="A's check on B")
        time.sleep(1.5)  # any late record would have arrived by now
        views = [[(t["id"], t["name"], t["completed"]) for t in device.tasks()] for device in (a, b)]
        assert views[0] == views[1]
        assert [(name, done) for _, name, done in views[0] if name.startswith("Water")] == [
            ("Water the roses", True)]
    finally:
        for device in (a, b):
            device.close()
        shutil.rmtree(a.shared, ignore_errors=True)


def test_a_stretch_taken_back_on_its_own_device_goes_on_every_device(devices):
    a, b = devices
    a.run("start", "Write the report")
    wait_for(lambda: a.task("Write the report") and a.task("Write the report")["isRunning"], what="A's timer")
    a.app.eval("main", "await new Promise((done) => setTimeout(done, 1500)); return null")
    a.run("stop")
    wait_for(lambda: b.task("Write the report") and b.task("Write the report")["totalFocusTime"] >= 1,
             timeout=10, what="A's stretch on B")

    # The popup's window takes it back, as an older backup restored there would:
    # the main window hears the other window's write and records it.
    a.app.eval("popup", """
        const tasks = JSON.parse(localStorage.getItem('vorla-tasks'));
        for (const task of tasks) {
            if (task.name === 'Write the report') Object.assign(task, {focusIntervals: [], totalFocusTime: 0});
        }
        localStorage.setItem('vorla-tasks', JSON.stringify(tasks));
        return null""")
    wait_for(lambda: b.task("Write the report")["focusIntervals"] == [], timeout=10,
             what="the stretch gone on B")
    assert b.task("Write the report")["totalFocusTime"] == 0
    # A has merged its own file back in by now, and B's reading of it.
    a.app.eval("main", "await new Promise((done) => setTimeout(done, 2000)); return null")
    assert a.task("Write the report")["focusIntervals"] == [], "not brought back by the merge on A"
