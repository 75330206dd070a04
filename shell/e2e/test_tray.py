"""The real app: the tray item on the session bus, as a panel sees and drives
it through a fake StatusNotifierWatcher, and the popup it places."""

import os
import shutil
import subprocess
import time

import gi
import pytest

gi.require_version("Pango", "1.0")
from gi.repository import GLib, Pango  # noqa: E402
from Xlib import X, Xatom, Xutil

from fake_watcher import FakeWatcher
from tray_hosts import window_manager
from vorla_app import BINARY, ROOT, wait_for

ITEM_PATH = "/StatusNotifierItem"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
TITLE = "● x · 00:00:01"


def properties(desktop, service):
    (values,) = desktop.call(service, ITEM_PATH, "org.freedesktop.DBus.Properties", "GetAll",
                             GLib.Variant("(s)", (ITEM,)), "(a{sv})")
    return values


def activate(desktop, service, x, y):
    desktop.call(service, ITEM_PATH, ITEM, "Activate", GLib.Variant("(ii)", (x, y)))


def layout(desktop, service):
    """(revision, [(id, properties)]) of the menu's items, as a host reads them."""
    menu = properties(desktop, service)["Menu"]
    revision, (_, _, children) = desktop.call(
        service, menu, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    return revision, [(child[0], child[1]) for child in children]


def menu_items(desktop, service):
    """{label: id} of the item's menu."""
    return {props.get("label"): item_id for item_id, props in layout(desktop, service)[1]}


def choose(desktop, service, label):
    """Clicks the menu item with this label."""
    menu = properties(desktop, service)["Menu"]
    item_id = menu_items(desktop, service)[label]
    desktop.call(service, menu, MENU, "Event",
                 GLib.Variant("(isvu)", (item_id, "clicked", GLib.Variant("s", ""), 0)))


def send_title(app, title):
    app.eval("main", "return window.webkit.messageHandlers.vorla.postMessage("
                     "{command: 'update_menu_bar_title', args: {title: %r}})" % title)


def popup(desktop, width=320, height=400):
    return wait_for(lambda: desktop.window_of_size(width, height), what="popup window")[0]


def shown(desktop, width=320, height=400):
    """Mapped on the screen: the popup is first mapped off it while its page paints."""
    entry = desktop.window_of_size(width, height)
    return bool(entry and entry[4] and min(desktop.position(entry[0])) > -width)


def click(desktop, window):
    """A real pointer click inside the window, as xdotool makes it."""
    subprocess.run(["xdotool", "mousemove", "--window", str(window.id), "20", "20", "click", "1"],
                   env=desktop.env(), check=True)


def start(desktop, watcher):
    app = desktop.start()
    sender, service = watcher.next_registration()
    assert service == sender, "registered under the app's own bus name"
    return app, service


def test_item_registers_with_its_properties_and_menu(desktop, watcher):
    app, service = start(desktop, watcher)
    props = properties(desktop, service)
    assert props["Id"] and props["Category"] == "ApplicationStatus"
    assert props["Status"] == "Active"
    assert props["ItemIsMenu"] is False
    # Hosts show the app's name while no timer runs.
    assert props["Title"] == "Vorla" and props["XAyatanaLabel"] == ""
    assert props["XAyatanaLabelGuide"] == ""
    assert props["ToolTip"] == ("", [], "Vorla", "")
    # No symbolic icon is installed beside a build: hosts keep to the image.
    assert props["IconName"] == "" and props["IconThemePath"] == ""
    # Single reads agree with the whole set; what the item lacks stays an error.
    def get(interface, name):
        return desktop.call(service, ITEM_PATH, "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    assert get(ITEM, "Title") == "Vorla" and get(ITEM, "Menu") == props["Menu"]
    for interface, name in [(ITEM, "NoSuchProperty"), ("org.example.Other", "Title")]:
        with pytest.raises(GLib.Error):
            get(interface, name)

    [(width, height, argb)] = props["IconPixmap"]
    assert (width, height, len(argb)) == (64, 64, 64 * 64 * 4)
    # ARGB in network order: a black glyph inside a thin light outline, so it
    # reads on dark panels as well as light ones.
    pixel = lambda x, y: tuple(argb[(y * 64 + x) * 4:(y * 64 + x) * 4 + 4])
    assert pixel(0, 0)[0] == 0, "transparent corner"
    assert pixel(9, 36) == (255, 0, 0, 0), "black on the stopwatch ring"
    assert pixel(4, 36)[0] == 255 and min(pixel(4, 36)[1:]) > 200, "light outline beside it"
    assert any(0 < argb[i] < 255 for i in range(0, len(argb), 4)), "antialiased edges"

    revision, (root, root_props, children) = desktop.call(
        service, props["Menu"], MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
        "(u(ia{sv}av))")
    assert root == 0 and root_props["children-display"] == "submenu"
    assert [(c[0], c[1].get("type", "standard"), c[1].get("label"), c[1].get("toggle-type"),
             c[1].get("toggle-state"), c[2]) for c in children] == [
        (1, "standard", "Today's Tasks", None, None, []),
        (2, "standard", "Open Vorla", None, None, []),
        (3, "separator", None, None, None, []),
        (4, "standard", "Start at login", "checkmark", 0, []),
        (5, "separator", None, None, None, []),
        (6, "standard", "Quit", None, None, [])]
    assert all(c[1]["enabled"] for c in children if "label" in c[1])
    # Hosts that ask for single properties get the same answers.
    quit_id = menu_items(desktop, service)["Quit"]
    (label,) = desktop.call(service, props["Menu"], MENU, "GetProperty",
                            GLib.Variant("(is)", (quit_id, "label")), "(v)")
    assert label == "Quit"
    assert app.process.poll() is None


def test_activate_places_the_popup_under_the_point_focused_and_toggles(desktop, watcher):
    app, service = start(desktop, watcher)
    window = popup(desktop)

    activate(desktop, service, 1200, 5)  # near the right edge: 8 px inside it
    wait_for(lambda: shown(desktop), what="popup to show")
    assert desktop.position(window) == (952, 9)
    wait_for(lambda: desktop.has_focus(window), what="popup to take focus")

    activate(desktop, service, 1200, 5)
    wait_for(lambda: not shown(desktop), what="popup to hide")

    activate(desktop, service, 100, 30)  # near the left edge, placed anew
    wait_for(lambda: shown(desktop) and desktop.position(window) == (8, 34),
             what="popup at the left edge")
    wait_for(lambda: desktop.has_focus(window), what="popup to take focus")

    # Clicking elsewhere takes the focus away, which hides it.
    main = desktop.window_of_size(800, 600)[0]
    main.set_input_focus(0, 0)
    desktop.x.flush()
    wait_for(lambda: not shown(desktop), what="popup to hide on focus loss")
    assert app.process.poll() is None


def test_a_point_inside_waybar_s_icon_is_not_taken_for_a_screen_point(desktop, watcher, tmp_path):
    """waybar sends Activate a point inside its icon widget: the popup opens at
    the panel's tray corner, or at the last screen point another click gave."""
    app, service = start(desktop, watcher)
    window = popup(desktop)
    waybar = tmp_path / "waybar"  # a bus client the app knows by its process name
    shutil.copy(shutil.which("gdbus"), waybar)

    def waybar_click():
        subprocess.run([str(waybar), "call", "--session", "--dest", service, "--object-path",
                        ITEM_PATH, "--method", f"{ITEM}.Activate", "9", "15"],
                       env=desktop.env(), check=True, capture_output=True)

    waybar_click()
    wait_for(lambda: shown(desktop) and desktop.position(window) == (952, 4),
             what="popup at the top right corner")
    activate(desktop, service, 600, 5)  # a screen point: hides, and is remembered
    wait_for(lambda: not shown(desktop), what="popup to hide")
    waybar_click()
    wait_for(lambda: shown(desktop) and desktop.position(window) == (440, 9),
             what="popup under the remembered point")
    assert app.process.poll() is None


def test_placement_is_in_physical_pixels_at_scale_two(desktop, watcher):
    desktop.extra_env = {"GDK_SCALE": "2"}
    _, service = start(desktop, watcher)
    window = popup(desktop, 640, 800)
    activate(desktop, service, 1200, 6)
    wait_for(lambda: shown(desktop, 640, 800), what="popup to show")
    # 16 px inside the right edge, 8 px below the point. (GTK places windows on
    # a grid of whole logical px, so the point is even here.)
    assert desktop.position(window) == (1280 - 640 - 16, 14)


def test_open_hides_the_popup_and_brings_main_back(desktop, watcher):
    app, service = start(desktop, watcher)
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")[0]
    desktop.request_close(main)
    wait_for(lambda: not shown(desktop, 800, 600), what="main to hide")
    activate(desktop, service, 640, 20)
    wait_for(lambda: shown(desktop), what="popup to show")

    choose(desktop, service, "Open Vorla")
    wait_for(lambda: not shown(desktop) and shown(desktop, 800, 600), what="main instead of popup")
    wait_for(lambda: desktop.has_focus(main), what="main to take focus")
    assert app.process.poll() is None


def test_quit_ends_the_process_with_zero(desktop, watcher):
    app, service = start(desktop, watcher)
    choose(desktop, service, "Quit")
    assert app.wait() == 0


def test_start_at_login_writes_the_entry_and_hosts_hear_the_mark(desktop, watcher):
    _, service = start(desktop, watcher)
    menu = properties(desktop, service)["Menu"]
    folder = os.path.join(desktop.env()["XDG_CONFIG_HOME"], "autostart")
    entry = os.path.join(folder, "dev.vorla.app.desktop")
    heard = []
    desktop.connection.signal_subscribe(
        service, MENU, None, menu, None, 0,
        lambda _c, _s, _p, _i, name, args: heard.append((name, args.unpack())))

    def hear(count):
        context = GLib.MainContext.default()
        wait_for(lambda: [context.iteration(False) for _ in range(50)] and len(heard) >= count,
                 what=f"{count} menu signals")
        return heard

    def mark():
        revision, items = layout(desktop, service)
        return revision, dict(items)[login]["toggle-state"]

    login = menu_items(desktop, service)["Start at login"]
    revision, state = mark()
    assert state == 0 and not os.path.exists(entry)

    choose(desktop, service, "Start at login")
    # The signals go out once the file is written.
    assert hear(2) == [("ItemsPropertiesUpdated", ([(login, {"toggle-state": 1})], [])),
                       ("LayoutUpdated", (revision + 1, 0))]
    assert mark() == (revision + 1, 1)
    with open(entry) as f:
        text = f.read()
    assert f"\nExec={BINARY} --background\n" in text and "\nType=Application\n" in text
    assert oct(os.stat(entry).st_mode & 0o777) == "0o644"
    assert os.listdir(folder) == ["dev.vorla.app.desktop"], "no temporary file left beside it"

    # Removed behind Vorla's back: the next opening of the menu shows it.
    heard.clear()
    os.remove(entry)
    (update,) = desktop.call(service, menu, MENU, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
    assert update is True
    assert hear(2)[0] == ("ItemsPropertiesUpdated", ([(login, {"toggle-state": 0})], []))
    assert mark() == (revision + 2, 0)
    (update,) = desktop.call(service, menu, MENU, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
    assert update is False

    # Events are answered before they are handled, so wait for the file.
    choose(desktop, service, "Start at login")
    wait_for(lambda: os.path.exists(entry), what="the entry to be written again")
    choose(desktop, service, "Start at login")
    wait_for(lambda: not os.path.exists(entry), what="the entry to go")
    assert mark()[1] == 0


def test_title_from_a_page_becomes_the_label_and_the_image_stays(desktop, watcher):
    app, service = start(desktop, watcher)
    heard = []
    desktop.connection.signal_subscribe(
        service, ITEM, None, ITEM_PATH, None, 0,
        lambda _c, _s, _p, _i, name, args: heard.append((name, args.unpack())))

    def heard_after(count):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return len(heard) >= count

    guide = "● x · 00:00:00"
    send_title(app, TITLE)
    props = properties(desktop, service)
    assert props["XAyatanaLabel"] == TITLE and props["Title"] == "Vorla"
    assert props["ToolTip"] == ("", [], "Vorla", f"<span>{TITLE}</span>")
    assert props["XAyatanaLabelGuide"] == guide
    assert len(props["IconPixmap"]) == 1, "the image stays while a title shows"
    wait_for(lambda: heard_after(2), what="title signals")
    assert ("XAyatanaNewLabel", (TITLE, guide)) in heard and ("NewToolTip", ()) in heard

    # Both windows send the same title every second: hosts hear it once.
    heard.clear()
    send_title(app, TITLE)
    app.eval("popup", "return window.webkit.messageHandlers.vorla.postMessage("
                      "{command: 'update_menu_bar_title', args: {title: %r}})" % TITLE)
    send_title(app, "● x · 00:00:02")
    wait_for(lambda: heard_after(1), what="the next second's label")
    assert heard == [("XAyatanaNewLabel", ("● x · 00:00:02", guide)), ("NewToolTip", ())]

    heard.clear()
    send_title(app, "")
    props = properties(desktop, service)
    assert props["XAyatanaLabel"] == "" and props["Title"] == "Vorla"
    assert props["ToolTip"] == ("", [], "Vorla", "")
    assert len(props["IconPixmap"]) == 1
    wait_for(lambda: heard_after(2), what="clearing signals")
    # The image never went away, so hosts are not asked to fetch it again.
    assert heard == [("XAyatanaNewLabel", ("", "")), ("NewToolTip", ())]


def test_a_running_title_rests_while_no_host_shows_it_and_catches_up_when_one_registers(desktop):
    watcher = FakeWatcher(desktop, hosted=False)
    try:
        app, service = start(desktop, watcher)
        heard = []
        desktop.connection.signal_subscribe(service, ITEM, "NewToolTip", ITEM_PATH, None, 0,
                                            lambda *_: heard.append(time.monotonic()))

        def listen(seconds):
            context, end = GLib.MainContext.default(), time.monotonic() + seconds
            while time.monotonic() < end:
                while context.iteration(False):
                    pass
                time.sleep(0.05)

        def clock_in_tooltip():
            return properties(desktop, service)["ToolTip"][3].removeprefix("<span>● x · ")[:8]

        # A timer that has run for an hour and 5 s, stepping on the start's milliseconds.
        started = int(time.time() * 1000) - 5000
        app.eval("main", "return window.webkit.messageHandlers.vorla.postMessage({command: "
                         "'update_menu_bar_title', args: {title: '● x · 01:00:05', clockPrefix: '● x · ', "
                         f"clockSecondsBefore: 3600, clockStartedAt: {started}}}}})")
        listen(3.5)
        assert clock_in_tooltip() == "01:00:05" and len(heard) <= 1, "no steps while nobody shows them"

        watcher.set_host(True)
        wait_for(lambda: clock_in_tooltip() != "01:00:05", timeout=1, what="the title to catch up")
        running = 3600 + (int(time.time() * 1000) - started) // 1000
        assert clock_in_tooltip() in {f"01:00:{s:02}" for s in (running - 3600 - 1, running - 3600)}
        heard.clear()
        listen(2.5)
        assert len(heard) >= 2, "steps every second once a host shows them"

        watcher.set_host(False)
        listen(1.2)
        heard.clear()
        listen(2.5)
        assert not heard, "rests again when the host goes"
    finally:
        watcher.stop()


def test_a_goal_line_reaches_the_tooltip_only_and_the_clock_steps_before_it(desktop, watcher):
    app, service = start(desktop, watcher)
    goal = "Today 1:10 of 6:00 goal"
    # No timer: the tooltip's body holds the goal's line alone; nothing shows beside the icon.
    send_title(app, "\n" + goal)
    props = properties(desktop, service)
    assert props["XAyatanaLabel"] == "" and props["ToolTip"] == ("", [], "Vorla", f"<span>{goal}</span>")

    # A running clock followed by the goal's line: the shell steps the clock, the line stays under it.
    app.eval("main", "const now = Date.now(); return window.webkit.messageHandlers.vorla.postMessage("
                     "{command: 'update_menu_bar_title', args: {title: %r, clockPrefix: '● x · ', "
                     "clockSuffix: %r, clockSecondsBefore: 1, clockStartedAt: now}})"
             % ("● x · 00:00:01\n" + goal, "\n" + goal))
    wait_for(lambda: properties(desktop, service)["XAyatanaLabel"] == "● x · 00:00:02",
             what="the clock's next step")
    props = properties(desktop, service)
    assert props["ToolTip"][3] == f"<span>● x · 00:00:02\n{goal}</span>"


def test_titles_reach_the_tray_safe_and_short(desktop, watcher):
    app, service = start(desktop, watcher)
    cases = [
        # D-Bus carries neither a NUL nor a lone surrogate: each becomes U+FFFD.
        ("'● a\\u0000b · 00:00:01'", "● a\ufffdb · 00:00:01"),
        ("'● \\ud800x\\udfff · 00:00:01'", "● \ufffdx\ufffd · 00:00:01"),
        # A long name is shortened for the tray only; the clock and the away mark stay.
        ("'● ' + 'n'.repeat(200) + ' · 00:00:01'", "● " + "n" * 26 + "… · 00:00:01"),
        ("'● ' + 'n'.repeat(200) + ' · 00:00:01 (away)'",
         "● " + "n" * 19 + "… · 00:00:01 (away)"),
        # Markup characters show as typed: the label is plain text, the
        # tooltip's body markup.
        ("'● R&D <\"x\"> · 00:00:01'", "● R&D <\"x\"> · 00:00:01"),
    ]
    for script, shown in cases:
        app.eval("main", "return window.webkit.messageHandlers.vorla.postMessage("
                         "{command: 'update_menu_bar_title', args: {title: %s}})" % script)
        props = properties(desktop, service)
        assert props["XAyatanaLabel"] == shown, script
        # Read as waybar and XFCE read it: Pango markup.
        _, _, text, _ = Pango.parse_markup(props["ToolTip"][3], -1, "\0")
        assert text == shown, script
    assert app.process.poll() is None


def test_today_s_tasks_shows_the_popup_at_the_pointer(desktop, watcher):
    _, service = start(desktop, watcher)
    window = popup(desktop)
    desktop.x.screen().root.warp_pointer(1200, 5)
    desktop.x.sync()
    choose(desktop, service, "Today's Tasks")
    wait_for(lambda: shown(desktop), what="popup to show")
    assert desktop.position(window) == (952, 9)


def test_registration_waits_for_a_watcher_that_serves_its_object_late(desktop):
    # Such a watcher owns its name first: the first call fails with UnknownObject.
    late = FakeWatcher(desktop, serve_after=2.0)
    try:
        app = desktop.start()
        _, service = late.next_registration(timeout=10)
        assert properties(desktop, service)["Id"]
        assert app.process.poll() is None
    finally:
        late.stop()


def test_a_watcher_that_comes_or_comes_back_gets_the_item(desktop):
    app = desktop.start()  # no panel yet: the app runs all the same
    first = FakeWatcher(desktop)
    try:
        _, service = first.next_registration()
        first.stop()
        second = FakeWatcher(desktop)
        try:
            assert second.next_registration()[1] == service
        finally:
            second.stop()
    finally:
        first.stop()
    assert app.process.poll() is None


def test_windows_carry_the_application_icon(desktop):
    desktop.start()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")[0]
    icon = main.get_full_property(desktop.x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
    data, sizes = list(icon.value), []
    while data:
        width, height = data[0], data[1]
        sizes.append((width, height))
        data = data[2 + width * height:]
    assert sorted(sizes) == [(s, s) for s in (16, 24, 32, 48, 64, 256)]


def test_popup_takes_focus_from_another_app_under_a_window_manager(desktop, watcher):
    # A window manager with focus-stealing prevention, and another program's
    # window that the user clicked last: the tray click must still hand the
    # popup the focus, or focus loss could never hide it again.
    with window_manager(desktop):
        screen = desktop.x.screen()
        _, service = start(desktop, watcher)
        other = screen.root.create_window(400, 300, 300, 200, 0, screen.root_depth,
                                          background_pixel=screen.white_pixel)
        other.set_wm_name("another program")
        other.set_wm_hints(flags=Xutil.InputHint, input=1)
        other.map()
        desktop.x.flush()
        # Click only once the window manager has framed and shown the window;
        # a click before that lands on whatever was under the pointer.
        wait_for(lambda: other.query_tree().parent != screen.root
                 and other.get_attributes().map_state == X.IsViewable,
                 what="the window manager to show the other program")
        wait_for(lambda: desktop.has_focus(other) or click(desktop, other), step=0.5,
                 what="the other program to take focus")

        window = popup(desktop)
        activate(desktop, service, 1200, 5)
        wait_for(lambda: shown(desktop) and desktop.has_focus(window), what="focused popup")
        assert desktop.position(window) == (952, 9)

        click(desktop, other)
        wait_for(lambda: not shown(desktop), what="popup to hide when the user clicks away")


def test_no_session_bus_ends_start_up_with_the_reason(desktop):
    desktop.extra_env = {"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + desktop.home + "/no-bus"}
    app = desktop.start(wait=False)
    assert app.wait(30) == 1
    assert "vorla: creating the tray item failed" in app.output


def test_a_close_on_the_popup_hides_it_and_the_tray_shows_it_again(desktop, watcher):
    _, service = start(desktop, watcher)
    window = popup(desktop)
    kind = window.get_full_property(desktop.x.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
    # A utility window, which tiling window managers float.
    assert kind.value[0] == desktop.x.intern_atom("_NET_WM_WINDOW_TYPE_UTILITY")
    activate(desktop, service, 640, 20)
    wait_for(lambda: shown(desktop), what="popup to show")
    desktop.request_close(window)  # Alt+F4 on the focused popup
    wait_for(lambda: not shown(desktop), what="popup to hide")
    activate(desktop, service, 640, 20)
    wait_for(lambda: shown(desktop), what="the same popup again")
    assert popup(desktop).id == window.id


def test_an_installed_symbolic_icon_is_offered_by_name(desktop, watcher):
    # On a desktop whose panel paints symbolic icons in its own colour.
    desktop.extra_env = {"XDG_CURRENT_DESKTOP": "XFCE"}
    apps = os.path.join(desktop.env()["XDG_DATA_HOME"], "icons", "hicolor", "scalable", "apps")
    os.makedirs(apps)
    shutil.copy(os.path.join(ROOT, "shell", "resources", "tray-icon.svg"),
                os.path.join(apps, "dev.vorla.app-symbolic.svg"))
    _, service = start(desktop, watcher)
    props = properties(desktop, service)
    assert props["IconName"] == "dev.vorla.app-symbolic"
    assert props["IconThemePath"] == os.path.join(desktop.env()["XDG_DATA_HOME"], "icons")
    assert len(props["IconPixmap"]) == 1, "the image stays for hosts that want one"


def test_a_click_before_the_popup_has_drawn_shows_it_placed_and_focused(desktop, watcher):
    # Clicked as soon as the icon is there, before the pages have loaded.
    desktop.start(wait=False)
    _, service = watcher.next_registration(timeout=60)
    activate(desktop, service, 1200, 5)
    window = popup(desktop)
    wait_for(lambda: shown(desktop), 60, what="popup to show")
    assert desktop.position(window) == (952, 9)
    wait_for(lambda: desktop.has_focus(window), what="popup to take focus")
    activate(desktop, service, 1200, 5)
    wait_for(lambda: not shown(desktop), what="popup to hide")
