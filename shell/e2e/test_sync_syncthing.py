"""Two real Vorlas, each syncing through its own folder, the two folders kept
in step by two real Syncthing daemons: what one does shows on the other, one
timer runs at a time, and a device that was off line catches up."""

import pytest

from sync_devices import start_devices
from syncthing_pair import SYNCTHING, start_pair, wait_for_connection
from vorla_app import wait_for

# Syncthing's watcher waits a second, then the file crosses; Vorla's own part is
# well under a second. Generous, bounded: a busy machine slows all of it.
CROSSING = 30

pytestmark = pytest.mark.skipif(SYNCTHING is None, reason="Syncthing is not installed")


@pytest.fixture(scope="module")
def setup():
    daemons = start_pair()
    try:
        devices = start_devices(2, folders=[daemon.folder for daemon in daemons], timeout=60)
    except BaseException:
        for daemon in daemons:
            daemon.close()
        raise
    yield daemons, devices
    for device in devices:
        device.close()
    for daemon in daemons:
        daemon.close()


def same_lists(a, b):
    """Both devices show the same tasks with the same fields, in the same order."""
    def view(device):
        return [(t["id"], t["name"], t["completed"], t["date"], t["isRunning"]) for t in device.tasks()]

    return view(a) == view(b)


def test_edits_and_the_timer_cross_both_ways(setup):
    _, (a, b) = setup
    a.run("add", "Book the dentist")
    wait_for(lambda: b.task("Book the dentist"), timeout=CROSSING, what="A's add on B")
    b.rename("Book the dentist", "Book the dentist for May")
    wait_for(lambda: a.task("Book the dentist for May"), timeout=CROSSING, what="B's rename on A")
    a.check("Book the dentist for May")
    wait_for(lambda: b.task("Book the dentist for May")["completed"], timeout=CROSSING,
             what="A's check on B")

    a.run("start", "Write the report")
    wait_for(lambda: (b.task("Write the report") or {}).get("isRunning"), timeout=CROSSING,
             what="A's timer shown on B")
    b.run("start", "Answer the mail")
    wait_for(lambda: not a.task("Write the report")["isRunning"], timeout=CROSSING,
             what="A's timer to stop when B started")
    stretches = a.task("Write the report")["focusIntervals"]
    assert stretches and stretches[-1]["end"] is not None, "A closed its stretch"
    wait_for(lambda: (a.task("Answer the mail") or {}).get("isRunning"), timeout=CROSSING,
             what="B's timer shown on A")
    b.run("stop")
    wait_for(lambda: not a.task("Answer the mail")["isRunning"], timeout=CROSSING,
             what="B's stop on A")
    wait_for(lambda: same_lists(a, b), timeout=CROSSING, what="the same list on both")


def test_a_device_off_line_catches_up_when_back(setup):
    (syncthing_a, syncthing_b), (a, b) = setup
    a.run("add", "Water the plants")
    wait_for(lambda: b.task("Water the plants"), timeout=CROSSING, what="A's add on B")

    syncthing_b.stop()
    a.rename("Water the plants", "Water the ferns")
    a.run("add", "Call the plumber")
    b.check("Water the plants")
    b.run("add", "Buy stamps")
    assert b.task("Call the plumber") is None, "nothing crosses while B is off line"

    syncthing_b.start()
    wait_for_connection(syncthing_a, syncthing_b)
    def caught_up(device):
        # A's rename and B's check of the same task both hold: they are different fields.
        return ((device.task("Water the ferns") or {}).get("completed")
                and device.task("Call the plumber") and device.task("Buy stamps"))

    for device in (a, b):
        wait_for(lambda d=device: caught_up(d), timeout=CROSSING,
                 what=f"both sides' edits on {device.name}")
    wait_for(lambda: same_lists(a, b), timeout=CROSSING, what="the same list on both")
