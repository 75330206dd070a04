"""The main window comes to the front with the keyboard focus on sway, while
another program has it, by the tray's "Open Vorla", the popup's "Open Full App"
(a real click) and a second start."""

import os
import time
import threading

import pytest
from gi.repository import GLib

from sway_session import SLOW
from test_sway_popup import BAR, Shot, changed, choose
from vorla_app import APP_ID, wait_for

OTHER = "foot"  # a small Wayland terminal Debian installs with sway
OURS = "vorla"  # GTK names Vorla's Wayland windows after its program
SHOTS = os.environ.get("VORLA_SCREENSHOTS")


def focused_app(sway):
    def find(node):
        if node.get("focused"):
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = find(child)
            if found:
                return found
        return None

    node = find(sway.swaymsg("-t", "get_tree"))
    return node and node.get("app_id")


def other_installed(sway):
    return bool(sway.run("sh", "-c", f"command -v {OTHER} || true").strip())


def focus_other(sway):
    if not any(p.args and OTHER in p.args for p in sway.processes):
        sway.spawn(OTHER, [OTHER])
    else:
        sway.swaymsg(f"[app_id={OTHER}] focus")
    wait_for(lambda: focused_app(sway) == OTHER, SLOW, what=f"{OTHER} to take the focus")


def windows(sway):
    """Each window's app_id, focused and urgent, for a failure's message."""
    def walk(node):
        if node.get("type") in ("con", "floating_con") and not node.get("nodes"):
            yield node.get("app_id"), node.get("focused"), node.get("urgent"), node.get("pid")
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            yield from walk(child)

    return list(walk(sway.swaymsg("-t", "get_tree")))


def takes_focus(sway, route, what):
    focus_other(sway)
    route()
    try:
        wait_for(lambda: focused_app(sway) == OURS, 20, what=f"{what} to focus Vorla")
    except AssertionError as error:
        raise AssertionError(f"{error}: {windows(sway)}") from None


def test_open_vorla_focuses_the_main_window_over_another_program(sway):
    if not other_installed(sway):
        pytest.skip(f"{OTHER} is not installed")
    pointer = sway.pointer()
    pointer.move(800, 600)
    app = sway.start(args=("--background",))
    service = wait_for(lambda: sway.name_owner(APP_ID), SLOW, what="the app on the bus")

    # Hidden in the tray, and then already open behind the other program.
    takes_focus(sway, lambda: choose(sway, service, "Open Vorla"), "the menu (hidden)")

    def host_token_then_open():
        # As a host that passes tokens does before the click; sway refuses this one.
        sway.call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                  "ProvideXdgActivationToken", GLib.Variant("(s)", ("from-the-host",)))
        choose(sway, service, "Open Vorla")

    takes_focus(sway, host_token_then_open, "the menu (open)")

    def open_full_app():
        # Closed to the tray, so the popup opens over the other program alone,
        # away from its blinking cursor.
        sway.swaymsg(f"[app_id={OURS}] kill")
        wait_for(lambda: OURS not in [w[0] for w in windows(sway)], SLOW, what="Vorla to close")
        # Sway draws the pointer into its shots, and the terminal changes its shape:
        # out of the half the popup is looked for in.
        pointer.move(10, 990)
        time.sleep(0.3)
        base = Shot(sway)
        choose(sway, service, "Today's Tasks")
        last = [None]

        def settled():
            box = changed(base, Shot(sway), BAR, base.height, base.width // 2)
            steady, last[0] = box is not None and box == last[0], box
            return box if steady else None

        box = wait_for(settled, SLOW, step=0.3, what="the popup to show and settle")
        x, y = app.eval("popup", """
            const button = [...document.querySelectorAll('button')]
                .find((b) => b.textContent.includes('Open Full App'));
            const r = button.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""")
        # As a hand does: onto the button first, then the click.
        pointer.move(box[0] + round(x), box[1] + round(y))
        time.sleep(0.3)
        pointer.click(box[0] + round(x), box[1] + round(y))

    takes_focus(sway, open_full_app, "the popup's Open Full App")
    # A launcher's token travels with the second start to the running Vorla.
    second = sway.start(wait=False, env={"XDG_ACTIVATION_TOKEN": "from-a-launcher"})
    takes_focus(sway, lambda: second.wait(SLOW), "a second start")
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        sway.screenshot(os.path.join(SHOTS, "sway-focus-second-start.png"))


def test_tokens_from_the_host_and_a_launcher_reach_sway(sway):
    """Whether a token lets a window take the focus is the compositor's policy
    (sway's default only marks it urgent), so their use is read from Vorla's
    Wayland traffic: each is spent activating the main window."""
    app = sway.start(env={"WAYLAND_DEBUG": "1"})
    lines = []
    # The traffic is large: read it as it comes, or Vorla blocks writing it.
    threading.Thread(target=lambda: lines.extend(app.process.stdout), daemon=True).start()
    service = wait_for(lambda: sway.name_owner(APP_ID), SLOW, what="the app on the bus")

    def activated_with(token):
        return any(b'xdg_activation_v1' in line and f'activate("{token}"'.encode() in line
                   for line in list(lines))

    sway.call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
              "ProvideXdgActivationToken", GLib.Variant("(s)", ("from-the-host",)))
    choose(sway, service, "Open Vorla")
    wait_for(lambda: activated_with("from-the-host"), SLOW, what="the host's token spent")
    sway.start(wait=False, env={"XDG_ACTIVATION_TOKEN": "from-a-launcher"}).wait(SLOW)
    wait_for(lambda: activated_with("from-a-launcher"), SLOW, what="the launcher's token spent")
