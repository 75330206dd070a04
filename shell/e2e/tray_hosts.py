"""Real tray hosts for the real-app tests: xfce4-panel (StatusNotifierItem and
XEmbed in one systray plugin, with its own xfconfd) and trayer (XEmbed only),
started on a Desktop's X server and session bus."""

import contextlib
import os
import subprocess

from Xlib import X, Xatom

from vorla_app import wait_for

XFCONFD = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"

# One panel along the top of the screen: an expanding separator, then the
# status tray, so the tray sits at the right end.
PANEL_XML = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="dark-mode" type="bool" value="{dark}"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="{size}"/>
      <property name="icon-size" type="uint" value="0"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
"""


def _quiet(args, env):
    return subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def tray_selection_owner(desktop):
    """The window owning the screen's XEmbed tray selection, or None."""
    atom = desktop.x.intern_atom("_NET_SYSTEM_TRAY_S0")
    owner = desktop.x.get_selection_owner(atom)
    return None if owner in (X.NONE, 0) or owner.id == 0 else owner


def windows_of_class(desktop, name, root=None):
    """Every viewable window below `root` whose WM_CLASS names `name`."""
    found = []
    stack = [root or desktop.x.screen().root]
    while stack:
        window = stack.pop()
        try:
            children = window.query_tree().children
        except Exception:  # gone meanwhile
            continue
        for child in children:
            stack.append(child)
            try:
                wm_class = child.get_wm_class()
                viewable = child.get_attributes().map_state == X.IsViewable
            except Exception:
                continue
            if wm_class and name in wm_class and viewable:
                found.append(child)
    return found


def box(desktop, window):
    """(x, y, width, height) of a window on the screen."""
    x, y = desktop.position(window)
    geometry = window.get_geometry()
    return x, y, geometry.width, geometry.height


class XfcePanel:
    """xfce4-panel at the top of the screen with the systray plugin only."""

    def __init__(self, desktop, dark=False, size=28):
        self.desktop = desktop
        env = desktop.env()
        channel = os.path.join(env["XDG_CONFIG_HOME"], "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel, exist_ok=True)
        with open(os.path.join(channel, "xfce4-panel.xml"), "w") as f:
            f.write(PANEL_XML.format(dark="true" if dark else "false", size=size))
        self.xfconfd = _quiet([XFCONFD], env)
        self.panel = _quiet(["xfce4-panel", "--disable-wm-check"], env)
        wait_for(lambda: tray_selection_owner(desktop), timeout=30, what="the panel's tray")

    def window(self):
        windows = [w for w in windows_of_class(desktop=self.desktop, name="xfce4-panel")
                   if w.get_geometry().width > 200]
        return windows[0] if windows else None

    def stop(self):
        _stop(self.panel)
        _stop(self.xfconfd)


class Trayer:
    """trayer, a plain XEmbed system tray, at the top right of the screen."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = _quiet(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
             "--height", "24", "--SetDockType", "true", "--transparent", "true", "--alpha", "0",
             "--tint", "0x303030", "--expand", "true"], desktop.env())
        wait_for(lambda: tray_selection_owner(desktop), what="trayer's tray")

    def stop(self):
        _stop(self.process)


@contextlib.contextmanager
def window_manager(desktop):
    """Metacity, a stacking window manager, on the desktop while the block runs:
    it minimises, frames and hands out focus the way most desktops do."""
    wm = subprocess.Popen(["metacity", "--sm-disable"], env=desktop.env(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        check = desktop.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_for(lambda: desktop.x.screen().root.get_full_property(check, Xatom.WINDOW),
                 what="the window manager")
        yield
    finally:
        wm.terminate()
        wm.wait(5)


def wm_state(desktop, window):
    """ICCCM's state of a window the window manager manages: 1 normal, 3 minimised."""
    state = window.get_full_property(desktop.x.intern_atom("WM_STATE"), 0)
    return state.value[0] if state else None


def find_window(desktop, width, height, name="vorla"):
    """The first window of the class with that size, mapped or not, framed or not."""
    stack = [desktop.x.screen().root]
    while stack:
        window = stack.pop()
        try:
            children = window.query_tree().children
        except Exception:
            continue
        for child in children:
            stack.append(child)
            try:
                wm_class = child.get_wm_class()
                geometry = child.get_geometry()
            except Exception:
                continue
            if wm_class and name in wm_class and (geometry.width, geometry.height) == (width, height):
                return child
    return None


def differing_pixels(desktop, area, background):
    """How many pixels of a screen area stand out from the background colour."""
    x, y, width, height = area
    image = desktop.x.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    count = 0
    for i in range(0, len(data), 4):
        blue, green, red = data[i], data[i + 1], data[i + 2]
        if abs(red - background[0]) + abs(green - background[1]) + abs(blue - background[2]) > 150:
            count += 1
    return count


def pixel(desktop, x, y):
    data = desktop.x.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return data[2], data[1], data[0]
