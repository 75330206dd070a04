"""Prints, as JSON, what a running app shows assistive technology over AT-SPI:
every list of the named application with its role, name and items. Run as its
own process with DISPLAY and DBUS_SESSION_BUS_ADDRESS of the app's desktop, so
that it reads that desktop's accessibility bus."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LIST_ROLES = {Atspi.Role.LIST, Atspi.Role.LIST_BOX}


def describe(node):
    return {"role": node.get_role_name(), "name": node.get_name()}


def lists_in(node, found, depth=0):
    if node is None or depth > 60:
        return
    if node.get_role() in LIST_ROLES:
        found.append({**describe(node),
                      "items": [describe(node.get_child_at_index(i)) for i in range(node.get_child_count())]})
    for i in range(node.get_child_count()):
        lists_in(node.get_child_at_index(i), found, depth + 1)


def main(app_name):
    Atspi.init()
    desktop = Atspi.get_desktop(0)
    found = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == app_name:
            lists_in(app, found)
    print(json.dumps(found))


if __name__ == "__main__":
    main(sys.argv[1])
