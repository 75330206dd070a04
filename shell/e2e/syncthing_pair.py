"""Two Syncthing daemons on 127.0.0.1 keeping one folder each in step, as two
computers' Syncthing would: each has its own home, listens only on loopback,
knows the other by address, and does no discovery, relaying, NAT, usage
reporting or upgrades. What the Syncthing sync tests and
`scripts/bench-sync --syncthing` start."""

import datetime
import json
import os
import secrets
import shutil
import socket
import subprocess
import tempfile
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET

from vorla_app import wait_for

SYNCTHING = shutil.which("syncthing")
FOLDER_ID = "vorla-sync"
# Ports set aside for these tests, so they do not meet a user's own Syncthing.
LISTEN_PORTS = range(22070, 22080)
GUI_PORTS = range(8370, 8380)

OPTIONS = {
    "globalAnnounceEnabled": "false",
    "localAnnounceEnabled": "false",
    "relaysEnabled": "false",
    "natEnabled": "false",
    "urAccepted": "-1",
    "autoUpgradeIntervalH": "0",
    "startBrowser": "false",
    "crashReportingEnabled": "false",
    "reconnectionIntervalS": "2",
    "setLowPriority": "false",
}


def _free_port(candidates, taken):
    for port in candidates:
        if port in taken:
            continue
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
        taken.add(port)
        return port
    raise RuntimeError(f"no free port in {candidates}")


def event_time(event):
    """An event's time as seconds since the epoch (Syncthing writes nanoseconds)."""
    text = event["time"]
    whole, _, rest = text.partition(".")
    digits = "".join(c for c in rest if c.isdigit())
    zone = rest[len(digits):].replace("Z", "+00:00")
    stamp = datetime.datetime.fromisoformat(f"{whole}{zone}").timestamp()
    return stamp + (int(digits) / 10 ** len(digits) if digits else 0)


class Syncthing:
    """One daemon and its folder; `start` and `stop` take it on and off line."""

    def __init__(self, name, taken_ports):
        self.name = name
        self.home = tempfile.mkdtemp(prefix=f"vorla-syncthing-{name}-")
        self.folder = os.path.join(self.home, "folder")
        os.makedirs(os.path.join(self.folder, ".stfolder"))
        self.listen_port = _free_port(LISTEN_PORTS, taken_ports)
        self.gui_port = _free_port(GUI_PORTS, taken_ports)
        self.api_key = secrets.token_hex(16)
        self.process = None
        self.log = None
        config = os.path.join(self.home, "config")
        subprocess.run([SYNCTHING, "generate", f"--home={config}", "--no-default-folder"],
                       check=True, capture_output=True)
        self.config = config
        self.device_id = subprocess.run(
            [SYNCTHING, "serve", f"--home={config}", "--device-id"], check=True,
            capture_output=True, text=True).stdout.strip()

    def configure(self, peer):
        """Writes this daemon's whole setup: its options, the peer and the shared folder."""
        path = os.path.join(self.config, "config.xml")
        tree = ET.parse(path)
        root = tree.getroot()
        gui = root.find("gui")
        gui.find("address").text = f"127.0.0.1:{self.gui_port}"
        gui.find("apikey").text = self.api_key
        options = root.find("options")
        options.find("listenAddress").text = f"tcp://127.0.0.1:{self.listen_port}"
        for key, value in OPTIONS.items():
            element = options.find(key)
            if element is None:
                element = ET.SubElement(options, key)
            element.text = value
        root.find("device").set("name", self.name)
        other = ET.SubElement(root, "device", id=peer.device_id, name=peer.name,
                              compression="metadata", introducer="false")
        ET.SubElement(other, "address").text = f"tcp://127.0.0.1:{peer.listen_port}"
        # A short rescan besides the watcher, whose delay is the shortest it takes.
        folder = ET.SubElement(root, "folder", id=FOLDER_ID, label="Vorla tests", path=self.folder,
                               type="sendreceive", rescanIntervalS="10", fsWatcherEnabled="true",
                               fsWatcherDelayS="1")
        for device in (self.device_id, peer.device_id):
            ET.SubElement(folder, "device", id=device)
        tree.write(path)

    def start(self):
        env = {**os.environ, "STNODEFAULTFOLDER": "1", "STNOUPGRADE": "1", "STNORESTART": "1",
               "STNOUPGRADE_CHECK": "1"}
        self.log = open(os.path.join(self.home, "syncthing.log"), "ab")
        self.process = subprocess.Popen(
            [SYNCTHING, "serve", f"--home={self.config}", "--no-browser", "--no-restart",
             "--no-upgrade", "--logflags=3"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_for(lambda: self._answers(), timeout=30, step=0.2, what=f"{self.name}'s Syncthing")

    def stop(self):
        if self.process is None:
            return
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None
        self.log.close()

    def close(self):
        self.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def rest(self, path, timeout=10):
        request = urllib.request.Request(f"http://127.0.0.1:{self.gui_port}{path}",
                                         headers={"X-API-Key": self.api_key})
        with urllib.request.urlopen(request, timeout=timeout) as response:
            return json.loads(response.read() or b"null")

    def _answers(self):
        if self.process.poll() is not None:
            raise AssertionError(f"{self.name}'s Syncthing ended: {self.log_tail()}")
        try:
            return self.rest("/rest/system/ping", timeout=2).get("ping") == "pong"
        except (OSError, urllib.error.URLError):
            return False

    def connected_to(self, peer):
        connection = self.rest("/rest/system/connections")["connections"].get(peer.device_id)
        return bool(connection and connection["connected"])

    def events(self, since, timeout=0):
        """The events after the one numbered `since`; waits up to `timeout` seconds for one."""
        return self.rest(f"/rest/events?since={since}&timeout={timeout}", timeout=timeout + 10) or []

    def last_event_id(self):
        latest = self.rest("/rest/events?limit=1&timeout=0")
        return latest[-1]["id"] if latest else 0

    def log_tail(self):
        with open(os.path.join(self.home, "syncthing.log"), "rb") as log:
            return log.read()[-3000:].decode(errors="replace")


def start_pair():
    """Two running daemons connected to each other, their folders shared."""
    taken = set()
    pair = [Syncthing("Syncthing A", taken), Syncthing("Syncthing B", taken)]
    try:
        a, b = pair
        a.configure(b)
        b.configure(a)
        for daemon in pair:
            daemon.start()
        wait_for_connection(a, b)
    except BaseException:
        for daemon in pair:
            daemon.close()
        raise
    return pair


def wait_for_connection(a, b, timeout=60):
    wait_for(lambda: a.connected_to(b) and b.connected_to(a), timeout=timeout, step=0.2,
             what=f"the two Syncthings to connect\n{a.log_tail()}\n{b.log_tail()}")
