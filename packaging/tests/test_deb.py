"""The Debian package as a user gets it: what it holds, its metadata, and the
unpacked binary on a private desktop with a tray (or none)."""

import configparser
import os
import re
import struct
import subprocess
import time
import xml.etree.ElementTree as ET

from gi.repository import GLib

from fake_watcher import FakeWatcher
from vorla_app import ROOT, Desktop, wait_for

APP_ID = "dev.vorla.app"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
SHARE = "usr/share"
MENU = "com.canonical.dbusmenu"


def files_in(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path)
    return entry


def test_holds_the_binary_and_desktop_files_and_nothing_else(unpacked, binary):
    assert files_in(unpacked) == sorted(
        ["usr/bin/vorla",
         f"{SHARE}/applications/{APP_ID}.desktop",
         f"{SHARE}/dbus-1/services/{APP_ID}.service",
         f"{SHARE}/metainfo/{APP_ID}.metainfo.xml",
         f"{SHARE}/icons/hicolor/scalable/apps/{APP_ID}.svg",
         f"{SHARE}/icons/hicolor/symbolic/apps/{APP_ID}-symbolic.svg"]
        + [f"{SHARE}/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES])
    with open(binary, "rb") as f:
        data = f.read()
    assert b"TestControl" not in data, "a release without the test control channel"
    assert ROOT.encode() not in data, "no path of the build tree"
    assert b".debug_info" not in data, "stripped"


def test_desktop_entry_and_metadata_validate(unpacked):
    entry_path = unpacked / SHARE / "applications" / f"{APP_ID}.desktop"
    checked = subprocess.run(["desktop-file-validate", str(entry_path)], capture_output=True,
                             text=True)
    assert checked.returncode == 0 and "error" not in checked.stdout, checked.stdout
    checked = subprocess.run(
        ["appstreamcli", "validate", "--no-net", "--pedantic",
         str(unpacked / SHARE / "metainfo" / f"{APP_ID}.metainfo.xml")],
        capture_output=True, text=True)
    assert checked.returncode == 0, checked.stdout + checked.stderr
    assert not re.search(r"^\s*[EW]:", checked.stdout, re.M), checked.stdout

    entry = desktop_entry(entry_path)["Desktop Entry"]
    assert (entry["Name"], entry["Icon"], entry["DBusActivatable"]) == ("Vorla", APP_ID, "true")
    service = desktop_entry(unpacked / SHARE / "dbus-1" / "services" / f"{APP_ID}.service")
    assert service["D-BUS Service"]["Name"] == APP_ID
    assert service["D-BUS Service"]["Exec"] == "/usr/bin/vorla --gapplication-service"


def png_header(path):
    """(width, height, colour type) from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(26)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", path
    width, height, _, colour = struct.unpack(">IIBB", head[16:26])
    return width, height, colour


def test_every_icon_size_is_its_own_rendering(unpacked):
    icons = unpacked / SHARE / "icons" / "hicolor"
    pngs = {}
    for size in ICON_SIZES:
        path = icons / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        assert png_header(path) == (size, size, 6), path  # RGBA
        pngs[size] = path.read_bytes()
    assert len(set(pngs.values())) == len(ICON_SIZES)
    for name in (f"scalable/apps/{APP_ID}.svg", f"symbolic/apps/{APP_ID}-symbolic.svg"):
        assert ET.parse(icons / name).getroot().tag == "{http://www.w3.org/2000/svg}svg"
    # Symbolic icons are recoloured through their fills: a stroke would stay dark.
    symbolic = ET.parse(icons / "symbolic" / "apps" / f"{APP_ID}-symbolic.svg")
    assert not any("stroke" in element.attrib for element in symbolic.iter())
    # Plasma recolours only what takes its colour from the colour-scheme class;
    # a fixed fill stays dark on Breeze Dark.
    svg = "{http://www.w3.org/2000/svg}"
    style = symbolic.find(f"{svg}style")
    assert style is not None and style.get("id") == "current-color-scheme"
    assert ".ColorScheme-Text" in style.text
    for path in symbolic.iter(f"{svg}path"):
        assert (path.get("class"), path.get("fill")) == ("ColorScheme-Text", "currentColor")


def test_control_fields_and_computed_dependencies(deb):
    info = subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True,
                          check=True).stdout
    fields = dict(re.findall(r"^([\w-]+): (.*)$", info, re.M))
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()
    assert (fields["Package"], fields["Version"], fields["Architecture"]) == ("vorla", "0.1.0", arch)
    assert os.path.basename(deb) == f"vorla_0.1.0_{arch}.deb"
    assert fields["Maintainer"] and fields["Section"] and fields["Description"]
    depends = {d.split(" ")[0]: d for d in fields["Depends"].split(", ")}
    for library in ("libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0", "libglib2.0-0"):
        assert library in depends, fields["Depends"]
    assert "(>= " in depends["libc6"], "versions come from the libraries' symbols"
    assert not any(name.startswith(("nodejs", "npm")) for name in depends)


def test_unpacked_binary_answers_version_and_help(desktop, binary):
    assert desktop.run("--version", binary=binary) == (0, "Vorla 0.1.0\n", "")
    status, out, _ = desktop.run("--help", binary=binary)
    assert status == 0 and "--background" in out and "--quit" in out


def menu(desktop, service):
    """The menu's object path and its items by label: (id, properties)."""
    (path,) = desktop.call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                           GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")), "(v)")
    _, (_, _, children) = desktop.call(service, path, MENU, "GetLayout",
                                       GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    return path, {c[1].get("label"): (c[0], c[1]) for c in children}


def click(desktop, service, label):
    path, items = menu(desktop, service)
    desktop.call(service, path, MENU, "Event",
                 GLib.Variant("(isvu)", (items[label][0], "clicked", GLib.Variant("s", ""), 0)))


def shown(desktop, width=800, height=600):
    entry = desktop.window_of_size(width, height)
    return bool(entry and entry[4])


def test_tray_item_and_start_at_login(desktop, watcher, unpacked, binary):
    app = desktop.start(wait=False, binary=binary)
    _, service = watcher.next_registration()
    main = wait_for(lambda: desktop.window_of_size(800, 600), what="main window")[0]
    menu_entry = desktop_entry(unpacked / SHARE / "applications" / f"{APP_ID}.desktop")
    assert main.get_wm_class()[1] == menu_entry["Desktop Entry"]["StartupWMClass"]

    autostart = os.path.join(desktop.env()["XDG_CONFIG_HOME"], "autostart", f"{APP_ID}.desktop")
    assert menu(desktop, service)[1]["Start at login"][1]["toggle-state"] == 0
    click(desktop, service, "Start at login")
    wait_for(lambda: os.path.exists(autostart), what="the autostart entry")
    assert desktop_entry(autostart)["Desktop Entry"]["Exec"] == f"{binary} --background"
    assert menu(desktop, service)[1]["Start at login"][1]["toggle-state"] == 1
    click(desktop, service, "Start at login")
    wait_for(lambda: not os.path.exists(autostart), what="the autostart entry to go")
    assert menu(desktop, service)[1]["Start at login"][1]["toggle-state"] == 0

    click(desktop, service, "Quit")
    assert app.wait() == 0


def test_background_start_hides_main_only_when_a_tray_shows_the_item(desktop, binary):
    # With a tray: only the item appears, and the menu brings the hidden window.
    tray = FakeWatcher(desktop)
    try:
        app = desktop.start(wait=False, args=["--background"], binary=binary)
        _, service = tray.next_registration()
        time.sleep(1.0)  # what would be mapped is mapped by now
        assert not shown(desktop)
        click(desktop, service, "Open Vorla")
        wait_for(lambda: shown(desktop), what="main from the tray menu")
        assert desktop.run("--quit", binary=binary)[0] == 0
        assert app.wait() == 0
    finally:
        tray.stop()

    # Without one, a hidden window would leave no way in.
    app = desktop.start(wait=False, args=["--background"], binary=binary)
    wait_for(lambda: shown(desktop), what="main without a tray")
    assert desktop.run("--quit", binary=binary)[0] == 0
    assert app.wait() == 0
    assert desktop.run("--quit", binary=binary)[:2] == (1, "")


# A menu launcher: it stays running, so the bus hands its request on to the
# program it starts for it.
LAUNCHER = """
import sys
from gi.repository import Gio, GLib
entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
assert entry.launch([], None)
GLib.MainLoop().run()
"""


def test_menu_entry_starts_vorla_through_dbus_and_then_brings_it_back(unpacked, binary, tmp_path):
    # The package's service file as the session bus finds it, run from the unpacked tree.
    services = tmp_path / "services"
    services.mkdir()
    service = (unpacked / SHARE / "dbus-1" / "services" / f"{APP_ID}.service").read_text()
    (services / f"{APP_ID}.service").write_text(service.replace("/usr/bin/vorla", binary))
    entry = str(unpacked / SHARE / "applications" / f"{APP_ID}.desktop")
    desk = Desktop(service_dir=str(services))
    tray = None
    launchers = []
    try:
        # What a desktop session does, so started services reach the display.
        desk.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (desk.env(),)))
        tray = FakeWatcher(desk)

        # A launcher loads only entries whose program it finds on PATH.
        env = dict(desk.env(), PATH=os.path.dirname(binary) + ":" + os.environ["PATH"])

        def launch():
            launchers.append(subprocess.Popen(["/usr/bin/python3", "-c", LAUNCHER, entry], env=env))

        launch()
        _, service_name = tray.next_registration(timeout=30)
        wait_for(lambda: shown(desk), what="main window of the started Vorla")
        main = desk.window_of_size(800, 600)[0]
        # Asked again until it hides: one close, sent right after the window
        # mapped, once went unheeded; asking again is harmless.
        def closed():
            desk.request_close(main)
            return not shown(desk)

        wait_for(closed, step=0.5, what="main to hide")

        launch()
        wait_for(lambda: shown(desk), what="the same main window brought back")
        assert len([w for w in desk.toplevels() if w[2:4] == (800, 600)]) == 1
        assert desk.run("--quit", binary=binary)[0] == 0
    finally:
        for launcher in launchers:
            launcher.kill()
            launcher.wait()
        if tray:
            tray.stop()
        desk.close()
