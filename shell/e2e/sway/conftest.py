import os

import pytest

from sway_session import SwaySession, installed
from vorla_app import track_starts


@pytest.fixture
def sway(request):
    """The session; a test parametrized indirectly picks XWayland on (the default) or off,
    or passes the session's settings as a dict."""
    if not installed():
        pytest.skip("sway and waybar are not installed")
    param = getattr(request, "param", True)
    session = SwaySession(**(param if isinstance(param, dict) else {"xwayland": param}))
    started = track_starts(session)
    yield session
    shots = os.environ.get("VORLA_SCREENSHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
        for name in ("sway", "waybar"):
            with open(os.path.join(shots, f"sway-session-{name}.log"), "w") as f:
                f.write(session.log(name)[-20000:])
    for app in started:
        app.kill_tree()
    session.close()
