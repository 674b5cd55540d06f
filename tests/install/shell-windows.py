#!/usr/bin/python3
"""Prints each window that GNOME Shell shows, one a line: its title, the application that the
shell took it for, and whether it is a Wayland (0) or an X11 (1) client, tab-separated.

The shell answers its introspection interface only to the desktop portal's names; on the test's
private session bus nothing else holds them, and this takes one for itself."""

import sys

import dbus

bus = dbus.SessionBus()
bus.request_name("org.freedesktop.impl.portal.desktop.gnome")
shell = bus.get_object("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect")
for properties in shell.GetWindows(dbus_interface="org.gnome.Shell.Introspect").values():
    print("%s\t%s\t%d" % (properties.get("title", ""), properties["app-id"], properties["client-type"]))
sys.stdout.flush()
