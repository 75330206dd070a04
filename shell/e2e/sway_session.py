"""A real Wayland desktop for the real app: headless sway (software rendering)
with waybar's tray, a private session bus, and Vorla, all as an unprivileged
user (sway refuses to run as root) inside private mount and network
namespaces, so that XWayland's display numbers and the abstract sockets of
parallel runs never meet. Run as root. The bus, the Wayland socket and
wayvnc's socket are files in the session's folder, reachable from outside."""

import glob
import json
import os
import pwd
import shutil
import signal
import socket
import struct
import subprocess
import tempfile

from gi.repository import Gio, GLib

from vorla_app import BINARY, VorlaApp, wait_for

USER = "vorlasway"
# Starting sway, its first frame and a web engine take long on a loaded 2-core machine.
SLOW = 90


def installed():
    return all(shutil.which(name) for name in ("sway", "waybar", "swaymsg"))


def _ensure_user():
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--create-home", USER], check=True)
        return pwd.getpwnam(USER)


class SwaySession:
    """One sway, one bus and one waybar, shared by the app starts of one test."""

    def __init__(self, width=1600, height=1000, xwayland=True, bar_output_scale=None):
        assert os.geteuid() == 0, "the sway session needs root (namespaces, another user)"
        user = _ensure_user()
        self.uid, self.gid = user.pw_uid, user.pw_gid
        # Outside /tmp, which the session gets a private one of (XWayland's locks live there).
        self.dir = tempfile.mkdtemp(prefix="vorla-sway-", dir="/var/tmp")
        os.chmod(self.dir, 0o755)
        self.home = self._folder("home", 0o700)
        self.run_dir = self._folder("run", 0o700)
        self.logs = self._folder("logs", 0o755)
        self.processes = []
        # The binary where the other user may run it.
        self.binary = os.path.join(self.dir, "vorla")
        shutil.copy(BINARY, self.binary)
        os.chmod(self.binary, 0o755)
        self._holder = subprocess.Popen(
            ["unshare", "--mount", "--net", "--", "sh", "-c",
             "mount -t tmpfs -o mode=1777 tmpfs /tmp && exec sleep infinity"], start_new_session=True)
        wait_for(lambda: self._holder_ready(), 30, what="the namespaces")
        try:
            self._start(width, height, xwayland, bar_output_scale)
        except BaseException:
            self.close()
            raise

    def _folder(self, name, mode):
        path = os.path.join(self.dir, name)
        os.makedirs(path, mode=mode)
        os.chmod(path, mode)
        os.chown(path, self.uid, self.gid)
        return path

    def _holder_ready(self):
        with open(f"/proc/{self._holder.pid}/cmdline", "rb") as f:
            return f.read().startswith(b"sleep")

    def _write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, 0o644)
        return path

    def _start(self, width, height, xwayland, bar_output_scale):
        bus_path = os.path.join(self.run_dir, "bus")
        bus_config = self._write("bus.conf", f"""<busconfig><type>session</type>
<listen>unix:path={bus_path}</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>""")
        self.bus_address = f"unix:path={bus_path}"
        self.spawn("bus", ["dbus-daemon", f"--config-file={bus_config}", "--nofork", "--nopidfile"])
        wait_for(lambda: os.path.exists(bus_path), SLOW, what="the session bus")

        display_file = os.path.join(self.run_dir, "x-display")
        sway_config = self._write("sway.conf", "\n".join([
            f"xwayland {'enable' if xwayland else 'disable'}",
            f"output HEADLESS-1 resolution {width}x{height} position 0 0",
            "default_border none",
            # The display sway gives its programs, for ours.
            f"exec echo \"$DISPLAY\" > {display_file}",
            ""]))
        self.spawn("sway", ["sway", "-d", "-c", sway_config], {
            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
        wait_for(lambda: glob.glob(os.path.join(self.run_dir, "sway-ipc.*.sock")), SLOW,
                 what="sway's socket")
        self.swaysock = glob.glob(os.path.join(self.run_dir, "sway-ipc.*.sock"))[0]
        self.wayland_display = os.path.basename(next(
            path for path in glob.glob(os.path.join(self.run_dir, "wayland-*"))
            if not path.endswith(".lock")))
        self.x_display = None
        if xwayland:
            wait_for(lambda: os.path.exists(display_file) and os.path.getsize(display_file), SLOW,
                     what="XWayland's display")
            with open(display_file) as f:
                self.x_display = f.read().strip()
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        bar = {}
        if bar_output_scale:
            # A second output to the right, at this scale, holding the bar.
            self.swaymsg("create_output")
            self.swaymsg("output", "HEADLESS-2", "resolution", f"{width}x{height}",
                         "position", str(width), "0", "scale", str(bar_output_scale))
            self.swaymsg("focus", "output", "HEADLESS-1")
            bar = {"output": "HEADLESS-2"}
        waybar_config = self._write("waybar.json", json.dumps({
            **bar, "layer": "top", "position": "top", "height": 30,
            "modules-left": [], "modules-center": [], "modules-right": ["tray"],
            "tray": {"icon-size": 20, "spacing": 8}}))
        self.spawn("waybar", ["waybar", "-c", waybar_config])
        wait_for(lambda: self.name_owner("org.kde.StatusNotifierWatcher"), SLOW,
                 what="waybar's tray")

    def log(self, name):
        with open(os.path.join(self.logs, name + ".log"), errors="replace") as f:
            return f.read()

    def env(self, extra=None):
        env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": self.home,
            "USER": USER,
            "XDG_RUNTIME_DIR": self.run_dir,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address,
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": "sway",
            # As the X11 tests run it: software drawing, no accessibility bus.
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            "WEBKIT_DISABLE_DMABUF_RENDERER": "1",
            "GTK_A11Y": "none",
            "NO_AT_BRIDGE": "1",
        }
        if getattr(self, "wayland_display", None):
            env["WAYLAND_DISPLAY"] = self.wayland_display
            env["SWAYSOCK"] = self.swaysock
        if getattr(self, "x_display", None):
            env["DISPLAY"] = self.x_display
        env.update(extra or {})
        return env

    def wrap(self, command, extra=None):
        """The command as the session's user, inside its namespaces, with its environment."""
        return ["nsenter", "-t", str(self._holder.pid), "-m", "-n", "--",
                "setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--init-groups", "--",
                "env", "-i", *[f"{k}={v}" for k, v in self.env(extra).items()], *command]

    def spawn(self, name, command, extra=None):
        """A long-running process of the session, its output in logs/NAME.log."""
        log = open(os.path.join(self.logs, name + ".log"), "wb")
        process = subprocess.Popen(self.wrap(command, extra), stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        log.close()
        self.processes.append(process)
        return process

    def run(self, *command, timeout=SLOW):
        """A short command of the session: its output, failing when it fails."""
        done = subprocess.run(self.wrap([str(part) for part in command]), capture_output=True,
                              timeout=timeout)
        assert done.returncode == 0, done.stderr.decode(errors="replace")
        return done.stdout

    def swaymsg(self, *args):
        return json.loads(self.run("swaymsg", "-r", *args) or b"null")

    def screenshot(self, path, output=None):
        """The whole layout (or one output, at its own scale) as sway composes it."""
        with open(path, "wb") as f:
            f.write(self.run("grim", *(["-o", output] if output else []), "-"))

    # The app, started like vorla_app's Desktop does, but inside the session.
    def start(self, wait=True, args=(), env=None):
        app = VorlaApp(self, args, self.binary, env)
        self.processes.append(app.process)
        if wait:
            app.wait_until_loaded(SLOW)
        return app

    def call(self, dest, path, interface, method, args=None, reply="()", timeout_ms=10000):
        result = self.connection.call_sync(
            dest, path, interface, method, args, GLib.VariantType(reply),
            Gio.DBusCallFlags.NO_AUTO_START, timeout_ms, None)
        return result.unpack()

    def name_owner(self, name):
        try:
            return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "GetNameOwner", GLib.Variant("(s)", (name,)),
                             "(s)")[0]
        except GLib.Error:
            return None

    # The tray item as waybar's host sees it.
    def registered_items(self):
        return self.call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                         "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                               "RegisteredStatusNotifierItems")), "(v)")[0]

    def item_property(self, item, name):
        service, _, path = item.partition("/")
        return self.call(service, "/" + path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", name)), "(v)")[0]

    # A real pointer inside the compositor, through wayvnc's virtual pointer.
    def pointer(self):
        if not hasattr(self, "_pointer"):
            path = os.path.join(self.run_dir, "vnc")
            self.spawn("wayvnc", ["wayvnc", "--unix-socket", path])
            self._pointer = wait_for(lambda: _connect(path), SLOW, what="wayvnc's socket")
        return self._pointer

    def close(self):
        pointer = getattr(self, "_pointer", None)
        if pointer:
            pointer.close()
        if getattr(self, "connection", None):
            self.connection.close_sync(None)
        for process in reversed(self.processes):
            _end(process)
        _end(self._holder)
        # Until the last helper of a killed process (a web process writing its cache) is gone.
        wait_for(lambda: _removed(self.dir), 30, what="the session's folder to go")


def _removed(path):
    shutil.rmtree(path, ignore_errors=True)
    return not os.path.exists(path)


def _end(process):
    """Ends a process's whole group, its helpers too, even when the process itself has ended."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        process.poll()
        return
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def _connect(path):
    try:
        return VncPointer(path)
    except (FileNotFoundError, ConnectionRefusedError):
        return None


class VncPointer:
    """The smallest RFB client that moves and clicks wayvnc's pointer."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(SLOW)
        try:
            self.socket.connect(path)
        except OSError:
            self.socket.close()
            raise
        self._read(12)  # the server's version
        self.socket.sendall(b"RFB 003.008\n")
        count = self._read(1)[0]
        types = self._read(count)
        assert 1 in types, f"wayvnc asks for a password (security types {list(types)})"
        self.socket.sendall(bytes([1]))
        assert struct.unpack(">I", self._read(4))[0] == 0, "wayvnc refused the connection"
        self.socket.sendall(bytes([1]))  # shared
        width, height = struct.unpack(">HH", self._read(4))
        self._read(16)
        self._read(struct.unpack(">I", self._read(4))[0])  # the desktop's name
        self.size = (width, height)

    def _read(self, size):
        data = b""
        while len(data) < size:
            chunk = self.socket.recv(size - len(data))
            assert chunk, "wayvnc closed the connection"
            data += chunk
        return data

    def move(self, x, y, buttons=0):
        self.socket.sendall(struct.pack(">BBHH", 5, buttons, x, y))

    def click(self, x, y):
        self.move(x, y)
        self.move(x, y, 1)
        self.move(x, y)

    def close(self):
        self.socket.close()
