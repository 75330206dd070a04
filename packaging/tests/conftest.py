"""The package as scripts/package builds it, unpacked with dpkg-deb, and the
real-app tests' private desktop (Xvfb, session bus, fake tray watcher)."""

import importlib.util
import os
import subprocess
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
E2E = os.path.join(ROOT, "shell", "e2e")
sys.path.insert(0, E2E)

# The desktop and watcher fixtures of the real-app tests, under another name.
_spec = importlib.util.spec_from_file_location("e2e_conftest", os.path.join(E2E, "conftest.py"))
_e2e = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_e2e)
desktop = _e2e.desktop
watcher = _e2e.watcher


@pytest.fixture(scope="session")
def deb():
    """The .deb: VORLA_DEB when given, else built now with scripts/package."""
    path = os.environ.get("VORLA_DEB")
    if not path:
        built = subprocess.run([os.path.join(ROOT, "scripts", "package")], capture_output=True,
                               text=True)
        assert built.returncode == 0, built.stdout + built.stderr
        path = built.stdout.strip().splitlines()[-1]
    return path


@pytest.fixture(scope="session")
def unpacked(deb, tmp_path_factory):
    root = tmp_path_factory.mktemp("deb")
    subprocess.run(["dpkg-deb", "-x", deb, str(root)], check=True)
    return root


@pytest.fixture(scope="session")
def binary(unpacked):
    return str(unpacked / "usr" / "bin" / "vorla")
