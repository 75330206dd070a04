import pytest

from vorla_app import Desktop


@pytest.fixture
def desktop():
    desk = Desktop()
    started = []
    original_start = desk.start

    def start(*args, **kwargs):
        app = original_start(*args, **kwargs)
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
