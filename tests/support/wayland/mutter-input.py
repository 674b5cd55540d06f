#!/usr/bin/python3
# Input for a headless mutter through its remote-desktop interface on the session bus, for a whole
# test: mutter ends a remote-desktop session when the connection that made it goes, and withdraws
# the keyboard from the windows between sessions, so one driver holds one session throughout.
#
#   mutter-input.py COMMANDS REPLIES
#
# COMMANDS and REPLIES are named pipes. Each line read from COMMANDS is one command, answered by
# one line on REPLIES: "ok", "text HEX" (the clipboard's UTF-8 text in hex) or "error WHY".
#   key CODE DOWN       an evdev key code going down (1) or up (0)
#   keysym SYM DOWN     an X key symbol, by number
#   home                the pointer to the top left corner of the output
#   move DX DY          the pointer moved by so much
#   button CODE DOWN    an evdev button code (272 the left) going down or up
#   clipboard           the clipboard's text ("none" when it holds none)
import os
import sys

import dbus

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = BUS_NAME + ".Session"
TEXT = "text/plain;charset=utf-8"


def start_session(bus):
    desktop = bus.get_object(BUS_NAME, "/org/gnome/Mutter/RemoteDesktop")
    path = desktop.CreateSession(dbus_interface=BUS_NAME)
    session = dbus.Interface(bus.get_object(BUS_NAME, path), SESSION)
    session.Start()
    session.EnableClipboard({})
    return session


def clipboard(session):
    try:
        fd = session.SelectionRead(TEXT).take()
    except dbus.DBusException as error:
        print("no clipboard:", error, file=sys.stderr, flush=True)
        return "none"
    # Mutter writes into the pipe as the text comes from its owner, and hands over a non-blocking
    # end: read so, the text would seem empty.
    os.set_blocking(fd, True)
    data = b""
    with os.fdopen(fd, "rb") as pipe:
        while chunk := pipe.read(65536):
            data += chunk
    return "text " + data.hex()


def run(session, words):
    kind = words[0]
    if kind == "key":
        session.NotifyKeyboardKeycode(dbus.UInt32(int(words[1])), words[2] == "1")
    elif kind == "keysym":
        session.NotifyKeyboardKeysym(dbus.UInt32(int(words[1])), words[2] == "1")
    elif kind == "home":
        session.NotifyPointerMotionRelative(-100000.0, -100000.0)
    elif kind == "move":
        session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
    elif kind == "button":
        session.NotifyPointerButton(int(words[1]), words[2] == "1")
    elif kind == "clipboard":
        return clipboard(session)
    else:
        return "error unknown command " + kind
    return "ok"


def main():
    session = start_session(dbus.SessionBus())
    with open(sys.argv[2], "w", buffering=1) as replies:
        replies.write("ok\n")
        with open(sys.argv[1]) as commands:
            for line in commands:
                words = line.split()
                if not words:
                    continue
                try:
                    replies.write(run(session, words) + "\n")
                except (dbus.DBusException, ValueError, IndexError) as error:
                    replies.write("error " + str(error).replace("\n", " ") + "\n")


main()
