"""The real app: "System theme" follows the desktop's colour scheme."""

from gi.repository import GLib

from fake_portal import FakeSettingsPortal
from vorla_app import wait_for

DARK = "return document.documentElement.classList.contains('dark')"


def test_system_theme_follows_the_desktop_while_running(desktop, watcher):
    portal = FakeSettingsPortal(desktop, color_scheme=1)
    try:
        app = desktop.start()
        # No theme stored: both pages start in the desktop's dark scheme.
        assert app.eval("main", DARK) and app.eval("popup", DARK)
        portal.set_color_scheme(2)
        # (A hidden page runs no rendering steps, so the popup catches up when shown.)
        wait_for(lambda: not app.eval("main", DARK), what="the main page to turn light")
        portal.set_color_scheme(1)
        wait_for(lambda: app.eval("main", DARK), what="the main page to turn dark again")
        portal.set_color_scheme(2)
        wait_for(lambda: not app.eval("main", DARK), what="the main page to turn light again")

        # The hidden popup follows as soon as it is shown from the tray.
        _, service = watcher.next_registration()
        desktop.call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                     GLib.Variant("(ii)", (600, 5)))
        wait_for(lambda: not app.eval("popup", DARK), what="the shown popup to turn light")

        # A chosen theme stays put whatever the desktop does.
        app.eval("main", "document.querySelector('[aria-label=\"Light theme\"]').click(); return null")
        wait_for(lambda: not app.eval("main", DARK), what="the light choice")
        portal.set_color_scheme(1)
        assert not app.eval("main", DARK)
    finally:
        portal.stop()


def test_an_older_portal_without_read_one_is_read_too(desktop):
    portal = FakeSettingsPortal(desktop, color_scheme=1, read_one=False)
    try:
        app = desktop.start()
        wait_for(lambda: app.eval("main", DARK), what="the dark scheme from Read")
    finally:
        portal.stop()
