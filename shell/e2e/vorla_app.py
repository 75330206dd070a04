"""Starts the real Vorla binary in a private X server and session bus, with its
own HOME, and drives it the way a desktop would (X11 and D-Bus)."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from gi.repository import Gio, GLib
from Xlib import X, display, protocol

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINARY = os.environ.get("VORLA_BINARY", os.path.join(ROOT, "build", "test", "vorla"))
APP_ID = "dev.vorla.app"
CONTROL_PATH = "/dev/vorla/app/TestControl"


def wait_for(condition, timeout=15.0, step=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


def track_starts(session):
    """Makes `session.start` note every app it starts, so the fixture that made
    the session can end the ones a test left running. Returns that list."""
    started = []
    original_start = session.start

    def start(*args, **kwargs):
        app = original_start(*args, **kwargs)
        started.append(app)
        return app

    session.start = start
    return started


def _read_fd_line(fd):
    data = b""
    while not data.endswith(b"\n"):
        chunk = os.read(fd, 256)
        if not chunk:
            break
        data += chunk
    os.close(fd)
    return data.decode().strip()


class Desktop:
    """One Xvfb and one session bus, shared by the app starts of one test."""

    def __init__(self, width=1280, height=800, service_dir=None):
        """`service_dir` adds a folder of D-Bus service files to the bus."""
        self.home = tempfile.mkdtemp(prefix="vorla-home-")
        self.extra_env = {}  # added to the environment of every later app start; None removes a name
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.display_name = ":" + _read_fd_line(read_fd)
        read_fd, write_fd = os.pipe()
        config = ["--session"]
        if service_dir:
            config = [f"--config-file={self.home}/bus.conf"]
            with open(config[0].split("=", 1)[1], "w") as f:
                f.write("<busconfig><include>/usr/share/dbus-1/session.conf</include>"
                        f"<servicedir>{service_dir}</servicedir></busconfig>")
        self.bus = subprocess.Popen(
            ["dbus-daemon", *config, "--nofork", "--nopidfile", f"--print-address={write_fd}"],
            pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.bus_address = _read_fd_line(read_fd)
        self.x = display.Display(self.display_name)
        # No window manager runs here, so the focus follows the pointer until a
        # window takes it; a window mapped under the pointer would then lose
        # that borrowed focus at once. Park the pointer in the bottom-left corner.
        self.x.screen().root.warp_pointer(0, height - 1)
        self.x.flush()
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def env(self):
        env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(key, None)
        env.update({
            "DISPLAY": self.display_name,
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address,
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "run"),
            "GDK_BACKEND": "x11",
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            "WEBKIT_DISABLE_DMABUF_RENDERER": "1",
            "GTK_A11Y": "none",
            "NO_AT_BRIDGE": "1",
        })
        for name, value in self.extra_env.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        return env

    def start(self, wait=True, args=(), binary=BINARY):
        app = VorlaApp(self, args, binary)
        if wait:
            app.wait_until_loaded()
        return app

    def run(self, *args, binary=BINARY, timeout=30):
        """Runs Vorla with these arguments to its end: (exit code, stdout, stderr)."""
        done = subprocess.run([binary, *args], env=self.env(), capture_output=True, text=True,
                              timeout=timeout)
        return done.returncode, done.stdout, done.stderr

    def call(self, dest, path, interface, method, args=None, reply="()", timeout_ms=10000):
        # Never auto-started: where Vorla is installed, a call made before the
        # app under test owns its name would start the installed one instead.
        result = self.connection.call_sync(
            dest, path, interface, method, args, GLib.VariantType(reply),
            Gio.DBusCallFlags.NO_AUTO_START, timeout_ms, None)
        return result.unpack()

    def close(self):
        self.x.close()
        for process in (self.bus, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    # X11 views of the app's windows
    def toplevels(self):
        """(window, name, width, height, viewable) for every top-level window."""
        result = []
        for window in self.x.screen().root.query_tree().children:
            try:
                geometry = window.get_geometry()
                attributes = window.get_attributes()
                name = window.get_wm_name()
                wm_class = window.get_wm_class()
            except Exception:  # the window went away meanwhile
                continue
            if not wm_class or wm_class[0] != "vorla":
                continue
            result.append((window, name, geometry.width, geometry.height,
                           attributes.map_state == X.IsViewable))
        return result

    def position(self, window):
        """The window's top-left corner on the screen."""
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        return -origin.x, -origin.y

    def has_focus(self, window):
        """Whether the X input focus is on the window or inside it."""
        focus = self.x.get_input_focus().focus
        root = self.x.screen().root
        while focus not in (None, X.NONE, X.PointerRoot) and focus != root:
            if focus.id == window.id:
                return True
            focus = focus.query_tree().parent
        return False

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True)

    def window_of_size(self, width, height):
        for entry in self.toplevels():
            if entry[2] == width and entry[3] == height:
                return entry
        return None

    def request_close(self, window):
        """What a window manager does for the close button: WM_DELETE_WINDOW."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.x.flush()


class VorlaApp:
    def __init__(self, desktop, args=(), binary=BINARY, env=None):
        self.desktop = desktop
        # In a process group of its own with the web engine's processes, so a
        # test can end the whole tree at once as a power cut would.
        command = [binary, *args]
        if hasattr(desktop, "wrap"):  # a desktop that runs its programs as another user
            command = desktop.wrap(command, env)
        self.process = subprocess.Popen(
            command, env={**desktop.env(), **(env or {})}, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            start_new_session=True)

    def eval(self, label, body):
        """Runs `body` as an async function in a window's page; returns its JSON value."""
        (text,) = self.desktop.call(APP_ID, CONTROL_PATH, "dev.vorla.TestControl", "Eval",
                                    GLib.Variant("(ss)", (label, body)), "(s)")
        return json.loads(text)

    # As a user does it: real pointer and key events through X into the window.
    WINDOW_SIZES = {"main": (800, 600), "popup": (320, 400)}

    def click(self, label, selector):
        """Clicks the centre of the first element matching a CSS selector."""
        box = self.eval(label, f"""
            const element = document.querySelector({json.dumps(selector)});
            if (!element) return null;
            element.scrollIntoView({{block: 'nearest'}});
            const r = element.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""")
        assert box is not None, f"nothing matches {selector} in {label}"
        window = self.desktop.window_of_size(*self.WINDOW_SIZES[label])[0]
        left, top = self.desktop.position(window)
        self.desktop.xdotool("mousemove", round(left + box[0]), round(top + box[1]), "click", 1)

    def type(self, text, then=None):
        self.desktop.xdotool("type", "--delay", 20, text)
        if then:
            self.desktop.xdotool("key", then)

    def _page_loaded(self, label):
        try:
            # The mark is set after the window's store has started and sent its
            # first tray title, so tests never race that opening message.
            return self.eval(label, "return document.readyState === 'complete' && "
                                    "performance.getEntriesByName('vorla-first-render').length > 0")
        except GLib.Error:
            return False

    def wait_until_loaded(self, timeout=60.0):
        # A few seconds when the machine is quiet; a loaded one may take far longer.
        wait_for(lambda: self._page_loaded("main") and self._page_loaded("popup"),
                 timeout, what="both pages to load")

    def terminate(self, sig=signal.SIGTERM, timeout=15.0):
        self.process.send_signal(sig)
        return self.wait(timeout)

    def wait(self, timeout=15.0):
        code = self.process.wait(timeout)
        self.output = self.process.stdout.read().decode(errors="replace")
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def kill_tree(self):
        """SIGKILL to the app and every process it started, all at once."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
