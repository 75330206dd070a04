import pytest

from vorla_app import Desktop


@pytest.fixture
def desktop():
    desk = Desktop()
    started = []
    original_start = desk.start

    def start(wait=True):
        app = original_start(wait)
        started.append(app)
        return app

    desk.start = start
    yield desk
    for app in started:
        app.kill()
    desk.close()


@pytest.fixture
def watcher(desktop):
    from fake_watcher import FakeWatcher

    fake = FakeWatcher(desktop)
    yield fake
    fake.stop()
