"""What the tests' fake D-Bus services share: their introspection XML, written
one line a member (an argument is "TYPE NAME", or only "TYPE"), and the
process around them, which offers the service, says "ready" and takes its
orders from standard input."""

import sys
import threading
from xml.sax.saxutils import quoteattr

from gi.repository import Gio, GLib


def _arg(declared, direction=None):
    kind, _, name = declared.partition(" ")
    attributes = f"type={quoteattr(kind)}"
    if name:
        attributes += f" name={quoteattr(name)}"
    if direction:
        attributes += f' direction="{direction}"'
    return f"<arg {attributes}/>"


def method(name, ins=(), outs=()):
    args = [_arg(declared, "in") for declared in ins] + [_arg(declared, "out") for declared in outs]
    return f"<method name={quoteattr(name)}>{''.join(args)}</method>"


def signal(name, *args):
    return f"<signal name={quoteattr(name)}>{''.join(_arg(declared) for declared in args)}</signal>"


def prop(name, kind, access="read"):
    return f"<property name={quoteattr(name)} type={quoteattr(kind)} access={quoteattr(access)}/>"


def interface(name, *members):
    return f"<interface name={quoteattr(name)}>{''.join(members)}</interface>"


def node(*interfaces):
    return f"<node>{''.join(interfaces)}</node>"


def serve(bus, name, path, xml, on_call, on_line, get_property=None):
    """Offers every interface of `xml` at `path` under `name` on `bus`, prints
    "ready" once the name is owned, and runs the main loop until standard
    input ends, handing each line to `on_line` on the loop."""
    loop = GLib.MainLoop()
    for info in Gio.DBusNodeInfo.new_for_xml(xml).interfaces:
        bus.register_object(path, info, on_call, get_property, None)
    Gio.bus_own_name_on_connection(
        bus, name, Gio.BusNameOwnerFlags.NONE,
        lambda *_: print("ready", flush=True), lambda *_: loop.quit())

    def obey(line):
        on_line(line)
        return GLib.SOURCE_REMOVE

    def read():
        for line in sys.stdin:
            GLib.idle_add(obey, line)
        GLib.idle_add(loop.quit)

    threading.Thread(target=read, daemon=True).start()
    loop.run()
