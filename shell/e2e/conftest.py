import os
import subprocess

import pytest

from vorla_app import Desktop, track_starts


@pytest.fixture
def desktop():
    desk = Desktop()
    started = track_starts(desk)
    yield desk
    for app in started:
        end(app)
    desk.close()


def end(app):
    """Kills an app the test left running; the sanitizer layer asks for the
    normal quit instead (SIGTERM), so the leak check at exit runs."""
    if os.environ.get("VORLA_END_APPS_GRACEFULLY") and app.process.poll() is None:
        try:
            app.terminate(timeout=30)
            return
        except subprocess.TimeoutExpired:
            pass
    app.kill()


@pytest.fixture
def watcher(desktop):
    from fake_watcher import FakeWatcher

    fake = FakeWatcher(desktop)
    yield fake
    fake.stop()
