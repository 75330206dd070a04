"""Where the popup opens on sway: beside waybar's icon, by a real click on the
icon and by the menu's "Today's Tasks", found on sway's own screenshots."""

import os
import time

import pytest
from gi.repository import GLib

from sway_session import SLOW
from vorla_app import APP_ID, wait_for

SHOTS = os.environ.get("VORLA_SCREENSHOTS")
BAR = 30  # waybar's height in the session's config
NEAR = 48  # how far from the icon's edge the popup may open
MENU = "com.canonical.dbusmenu"


class Shot:
    """One screenshot of the whole output, as sway composes it."""

    def __init__(self, sway, output=None):
        data = sway.run("grim", "-t", "ppm", *(["-o", output] if output else []), "-")
        magic, width, height, _, self.pixels = data.split(maxsplit=4)
        assert magic == b"P6"
        self.width, self.height = int(width), int(height)

    def differs(self, other, x, y):
        i = (y * self.width + x) * 3
        return sum(abs(a - b) for a, b in zip(self.pixels[i:i + 3], other.pixels[i:i + 3])) > 48


def changed(before, after, top, bottom, left=0, right=None):
    """The box (left, top, right, bottom) of what changed between two shots in these rows
    (and columns). Sway draws the pointer into its shots: keep it out, or still."""
    xs, ys = [], []
    for y in range(top, bottom, 2):
        for x in range(left, right or before.width, 2):
            if before.differs(after, x, y):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def drawn_at_2x(shot, box):
    """Whether the box holds detail finer than 2x2 blocks: a window drawn at 1x and
    scaled up has every pixel a 2x2 block of one colour."""
    fine = blocks = 0
    for y in range(box[1] & ~1, box[3] - 1, 2):
        for x in range(box[0] & ~1, box[2] - 1, 2):
            i = (y * shot.width + x) * 3
            j = i + shot.width * 3
            block = {shot.pixels[i:i + 3], shot.pixels[i + 3:i + 6],
                     shot.pixels[j:j + 3], shot.pixels[j + 3:j + 6]}
            blocks += 1
            fine += len(block) > 1
    return fine, blocks


def gap(a, b):
    dx = max(b[0] - a[2], a[0] - b[2], 0)
    dy = max(b[1] - a[3], a[1] - b[3], 0)
    return (dx * dx + dy * dy) ** 0.5


def settled_popup(sway, base):
    """The popup's box once two shots in a row agree on it."""
    last = [None]

    def look():
        box = changed(base, Shot(sway), BAR, base.height)
        steady, last[0] = box is not None and box == last[0], box
        return box if steady else None

    return wait_for(look, SLOW, step=0.3, what="the popup to show and settle")


def choose(sway, service, label):
    """Picks a menu item the way waybar reports it: an Event on the item's menu."""
    menu = sway.item_property(f"{service}/StatusNotifierItem", "Menu")
    _, (_, _, children) = sway.call(service, menu, MENU, "GetLayout",
                                    GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    (item_id,) = [child[0] for child in children if child[1].get("label") == label]
    sway.call(service, menu, MENU, "Event",
              GLib.Variant("(isvu)", (item_id, "clicked", GLib.Variant("s", ""), 0)))


def test_the_popup_opens_beside_waybar_s_icon_by_click_and_by_menu(sway):
    pointer = sway.pointer()
    pointer.move(800, 600)
    empty = Shot(sway)
    sway.start(args=("--background",))
    service = wait_for(lambda: sway.name_owner(APP_ID), SLOW, what="the app on the bus")
    icon = wait_for(lambda: changed(empty, Shot(sway), 0, BAR), SLOW, what="the icon in waybar")
    x, y = (icon[0] + icon[2]) // 2, (icon[1] + icon[3]) // 2

    def shows_beside_the_icon(route, name):
        base = Shot(sway)
        route()
        box = settled_popup(sway, base)
        assert gap(icon, box) <= NEAR, (name, icon, box)
        assert box[1] >= BAR and box[2] < base.width and box[3] < base.height, (name, box)
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            sway.screenshot(os.path.join(SHOTS, f"sway-popup-{name}.png"))
        return lambda: changed(base, Shot(sway), box[1], box[3] + 1, box[0], box[2] + 1) is None

    # The menu before any click gives no point: the tray's end of the panel.
    hidden = shows_beside_the_icon(lambda: choose(sway, service, "Today's Tasks"), "menu-first")
    # A click on the desktop takes the keyboard focus from the popup, which hides it.
    pointer.click(800, 600)
    wait_for(hidden, SLOW, step=0.3, what="a click elsewhere to hide it")

    # A real click: waybar's point lies inside its icon, not on the screen.
    pointer.move(x, y)
    hidden = shows_beside_the_icon(lambda: pointer.click(x, y), "click")
    pointer.click(x, y)
    wait_for(hidden, SLOW, step=0.3, what="a second click to hide it")

    # The menu after a click: the place that click gave.
    shows_beside_the_icon(lambda: choose(sway, service, "Today's Tasks"), "menu-after-click")


@pytest.mark.parametrize("sway", [{"xwayland": False, "bar_output_scale": 2}], indirect=True)
def test_the_popup_opens_on_the_bar_s_output_drawn_at_its_scale(sway):
    bar = BAR * 2
    empty = Shot(sway, "HEADLESS-2")
    sway.start(args=("--background",))
    service = wait_for(lambda: sway.name_owner(APP_ID), SLOW, what="the app on the bus")
    icon = wait_for(lambda: changed(empty, Shot(sway, "HEADLESS-2"), 0, bar), SLOW,
                    what="the icon in waybar")
    before = Shot(sway, "HEADLESS-2")
    # The focus is on the first output; the menu gives no point.
    choose(sway, service, "Today's Tasks")
    last = [None]

    def look():
        box = changed(before, Shot(sway, "HEADLESS-2"), bar, before.height)
        steady, last[0] = box is not None and box == last[0], box
        return box if steady else None

    box = wait_for(look, SLOW, step=0.3, what="the popup on the bar's output")
    assert gap(icon, box) <= NEAR * 2, (icon, box)
    fine, blocks = drawn_at_2x(Shot(sway, "HEADLESS-2"), box)
    # Text and rounded corners: a few percent of the blocks; none when scaled up from 1x.
    assert fine > blocks // 100, (fine, blocks)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        sway.screenshot(os.path.join(SHOTS, "sway-popup-scale-2.png"), "HEADLESS-2")


def test_the_running_time_shows_in_waybar_s_tooltip_without_markup_errors(sway):
    pointer = sway.pointer()
    pointer.move(800, 600)
    empty = Shot(sway)
    app = sway.start(args=("--background",))
    icon = wait_for(lambda: changed(empty, Shot(sway), 0, BAR), SLOW, what="the icon in waybar")
    # The sample task's name holds "&", which waybar reads as markup.
    play = "document.querySelector(\"[aria-label='Play timer for Code review & bug fixes']\")"
    wait_for(lambda: app.eval("main", f"return !!{play}"), SLOW, what="the sample task")
    app.eval("main", f"{play}.click(); return true")
    item = f"{sway.name_owner(APP_ID)}/StatusNotifierItem"
    wait_for(lambda: "Code review &amp; bug fixes" in sway.item_property(item, "ToolTip")[3], SLOW,
             what="the running task in the tooltip")
    base = Shot(sway)
    pointer.move((icon[0] + icon[2]) // 2, (icon[1] + icon[3]) // 2)
    # Below the icon, clear of where the pointer was.
    tip = wait_for(lambda: changed(base, Shot(sway), BAR + 8, BAR + 200, base.width - 600),
                   SLOW, step=0.3, what="waybar's tooltip")
    assert gap(icon, tip) <= NEAR, (icon, tip)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        sway.screenshot(os.path.join(SHOTS, "sway-waybar-tooltip.png"))
    time.sleep(2.5)  # two more ticks, each a new tooltip for waybar to read
    errors = [line for line in sway.log("waybar").splitlines()
              if "markup" in line.lower() or "Gtk-WARNING" in line]
    assert errors == []
