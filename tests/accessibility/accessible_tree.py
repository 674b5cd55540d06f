#!/usr/bin/python3
"""Reads both programs' windows as a screen reader does, through AT-SPI, on a virtual X server of
its own: the role and name of the window and of every control and menu, in tree order; that no
hint describes anything, since none is shown; the relations of every object, the radio buttons of
a panel one group among them; the text insertions that reach assistive technology when a click on
the events window's button adds lines to its log; that Tab into the log tells a screen reader of
no insertion after the focus (it would speak it as the log's own completion of the Tab); and the
memo box's context menu under LANG=de_DE.UTF-8, in German.

Run it on a private session bus, which starts the accessibility bus and registry on demand:
    dbus-run-session -- accessible_tree.py QUORVEL NOTHING
It ends with status 0 when every check holds, 1 with what differed otherwise."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10.0  # seconds for a program's tree to appear, and for the log's insertions

# The toolkit's own parts of a control (scroll bars, the frames that hold them, a menu's pop-up)
# are left out: these are what a person reaches.
TOOLKIT_PARTS = {"filler", "scroll bar", "popup menu"}

# Each program's window as (depth, role, name), depth first, children in the toolkit's order.
EXPECTED = {
    "Quorvel": [
        (0, "frame", "Events Demo"),
        (1, "text", "Log"),  # the memos are named for what they are on the screen
        (1, "panel", ""),  # a panel without a caption shows no name, and has none
        (2, "text", "Memo box"),
        (2, "push button", "Button"),
        (2, "check box", "CheckBox"),
        (2, "radio button", "Radio Button 1"),
        (2, "radio button", "Radio Button 2"),
        (2, "radio button", "Radio Button 3"),
        (1, "menu bar", ""),
        (2, "menu item", "File"),
        (3, "menu item", "Exit"),
        (2, "menu item", "Other Menu"),
        (3, "menu item", "Menu choice 1"),
        (3, "menu item", "Menu choice 2"),
    ],
    "Nothing": [(0, "frame", "New Application")],
}

# The radio buttons of the panel are one group, its members listed last first: a screen reader
# counts them so to say "1 of 3" for the first.
RADIO_GROUP = [("member-of", [("radio button", "Radio Button 3"), ("radio button", "Radio Button 2"),
                              ("radio button", "Radio Button 1")])]

# Every object of each program's window that has relations, toolkit parts included, in tree order,
# as (role, name, [(relation, [(role, name) of each target])]). The memos' scroll bars control them.
EXPECTED_RELATIONS = {
    "Quorvel": [
        ("scroll bar", "", [("controller-for", [("text", "Log")])]),
        ("scroll bar", "", [("controller-for", [("text", "Log")])]),
        ("scroll bar", "", [("controller-for", [("text", "Memo box")])]),
        ("scroll bar", "", [("controller-for", [("text", "Memo box")])]),
        ("radio button", "Radio Button 1", RADIO_GROUP),
        ("radio button", "Radio Button 2", RADIO_GROUP),
        ("radio button", "Radio Button 3", RADIO_GROUP),
    ],
    "Nothing": [],
}


class Failure(Exception):
    pass


DISPLAY_ATTEMPTS = 8  # displays tried, each the next free one, as other tests take them too


def first_display():
    """Where the search for a free display starts, as for the other desktop tests."""
    value = os.environ.get("QUORVEL_FIRST_DISPLAY", "")
    if not value:
        return 0
    if not value.isascii() or not value.isdigit():
        raise Failure('QUORVEL_FIRST_DISPLAY is "%s"; it must be a display number, 0 or more' % value)
    return int(value)


def display_in_use(number):
    return os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number)


def start_display():
    """A virtual X server on a free display; returns the process and the display's name. The
    server writes its display number once it accepts connections, and nothing when another took
    the display first."""
    number = first_display()
    for _ in range(DISPLAY_ATTEMPTS):
        while display_in_use(number):
            number += 1
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            written = pipe.readline().strip()
        if written:
            return server, ":" + written
        stop(server)
        number += 1
    raise Failure("no virtual X server could be started on displays up to :%d" % (number - 1))


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        GLib.MainContext.default().iteration(False)
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def application(name):
    """The program's accessible application once its window is in the tree, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def outline(node, depth=0):
    """(depth, role, name) for the node and what it holds, without the toolkit's own parts."""
    rows = []
    role = node.getRoleName()
    if role not in TOOLKIT_PARTS:
        rows.append((depth, role, node.name))
        depth += 1
    for index in range(node.childCount):
        rows += outline(node.getChildAtIndex(index), depth)
    return rows


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for index in range(node.childCount):
        found = find(node.getChildAtIndex(index), role, name)
        if found is not None:
            return found
    return None


def check_tree(name, app):
    seen = outline(app.getChildAtIndex(0))
    if seen != EXPECTED[name]:
        raise Failure("%s's accessible tree differs:\n  expected %s\n  seen     %s" % (name, EXPECTED[name], seen))


def nodes(node):
    """The node and everything it holds, toolkit parts included, in tree order."""
    found = [node]
    for index in range(node.childCount):
        found += nodes(node.getChildAtIndex(index))
    return found


def related(node):
    """The node's relations as [(relation, [target, ...])]."""
    return [(relation.getRelationType().value_nick,
             [relation.getTarget(index) for index in range(relation.getNTargets())])
            for relation in node.getRelationSet()]


def check_relations(name, app):
    """Each relation as expected, and each target the very object of the tree: a screen reader
    finds a radio button's place by comparing the group's members with it."""
    tree = nodes(app.getChildAtIndex(0))
    seen = []
    for node in tree:
        relations = related(node)
        for relation, targets in relations:
            if not all(any(target == other for other in tree) for target in targets):
                raise Failure("%s %r: a target of its %s relation is not in the tree"
                              % (node.getRoleName(), node.name, relation))
        if relations:
            seen.append((node.getRoleName(), node.name,
                         [(relation, [(target.getRoleName(), target.name) for target in targets])
                          for relation, targets in relations]))
    if seen != EXPECTED_RELATIONS[name]:
        raise Failure("%s's relations differ:\n  expected %s\n  seen     %s" % (name, EXPECTED_RELATIONS[name], seen))


def described(node):
    """(role, name, description) of the node and of what it holds that has a description."""
    rows = [(node.getRoleName(), node.name, node.description)] if node.description else []
    for index in range(node.childCount):
        rows += described(node.getChildAtIndex(index))
    return rows


def check_descriptions(app):
    """The layout shows no hint, so nothing is described by one: the window, the memo box, the
    button and the menu items store hints that a screen reader would otherwise speak."""
    seen = described(app.getChildAtIndex(0))
    if seen:
        raise Failure("described by hints that are not shown: %s" % seen)


def check_log_insertions(app, env):
    """A real click on the button adds lines to the log; each reaches AT-SPI as an insertion."""
    log = find(app, "text", "Log")
    button = find(app, "push button", "Button")
    inserted = []

    def on_insert(event):
        if event.source is not None and event.source.name == "Log":
            inserted.append(event.any_data)

    wait_for(lambda: button.getState().contains(pyatspi.STATE_SHOWING), "the button to show")
    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    try:
        box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                        "click", "1"], env=env, check=True)
        wait_for(lambda: "CLICK on a TButton" in "".join(inserted), "the log's insertion of the click line")
    finally:
        pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")
    text = log.queryText()
    if "CLICK on a TButton" not in text.getText(0, text.characterCount):
        raise Failure("the click line was announced but is not in the log's text")


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def settle(seconds):
    """Hears the events that come within the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)


def check_tab_into_log(app, env):
    """Tab from the check box into the log: the lines that the focus leaving the check box logs
    reach AT-SPI before the log's focus does. A screen reader speaks text inserted into the control
    with the focus just after Tab as that control's own completion (Orca does so of any insertion
    into a focused, editable text after Tab or Return), so an insertion after the focus would be
    heard, here the separator line of one space, which shows as nothing."""
    log = find(app, "text", "Log")
    check_box = find(app, "check box", "CheckBox")
    for _ in range(4):  # from wherever the focus is, round the tab order to the check box
        if focused(check_box):
            break
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        settle(0.3)
    wait_for(lambda: focused(check_box), "the check box to take the focus by Tab")
    events = []

    def on_event(event):
        if event.source is not None and event.source.name == "Log":
            events.append((event.type, event.detail1, event.any_data if "text-changed" in event.type else None))

    kinds = ["object:text-changed:insert", "object:state-changed:focused"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_event, kind)
    try:
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        wait_for(lambda: ("object:state-changed:focused", 1, None) in events, "the log's focus")
        settle(1.0)
    finally:
        for kind in kinds:
            pyatspi.Registry.deregisterEventListener(on_event, kind)
    focus = events.index(("object:state-changed:focused", 1, None))
    before = "".join(data for kind, _, data in events[:focus] if kind.endswith("insert"))
    after = [data for kind, _, data in events[focus:] if kind.endswith("insert")]
    if "EXIT from a TCheckBox" not in before:
        raise Failure("the check box's EXIT did not reach AT-SPI before the log's focus: %s" % events)
    if after:
        raise Failure("text inserted into the log after it took the focus, which a screen reader speaks: %s" % after)


# The memo box's context menu, the toolkit's own texts with their shortcuts, on a German desktop;
# the layout's texts stay.
GERMAN_CONTEXT_MENU = ["Rückgängig\tStrg+Z", "Wiederherstellen\tStrg+Umschalt+Z", "Ausschneiden\tStrg+X",
                       "Kopieren\tStrg+C", "Einfügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"]


def check_german_context_menu(path, env):
    """Under LANG=de_DE.UTF-8 a right click into the memo box opens the toolkit's menu in German."""
    env = dict(env, LANG="de_DE.UTF-8")
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        env.pop(variable, None)
    with running(path, env) as app:
        frame = wait_for(lambda: find(app, "frame", "Events Demo"), "the events window")
        memo = wait_for(lambda: find(frame, "text", "Memo box"), "the memo box")
        wait_for(lambda: memo.getState().contains(pyatspi.STATE_SHOWING), "the memo box to show")
        # A pop-up menu is no child of the application: a screen reader reaches it through the focus
        # of its items, here the first one that Down highlights.
        focused = []

        def on_focus(event):
            if event.detail1 and event.source is not None and event.source.getRoleName() == "menu item":
                focused.append(event.source)

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        try:
            box = memo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + 20), str(box.y + 40), "click", "3"], env=env, check=True)
            menu = wait_for(lambda: focused and focused[-1].parent or press_down(env), "the memo box's context menu")
        finally:
            pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
        entries = [item.name for item in menu if item is not None and item.getRoleName() == "menu item"]
        if entries != GERMAN_CONTEXT_MENU:
            raise Failure("the context menu under LANG=de_DE.UTF-8 reads %s, expected %s" % (entries, GERMAN_CONTEXT_MENU))
        if frame.name != "Events Demo" or find(frame, "push button", "Button") is None:
            raise Failure("the layout's own texts changed with the language")


def press_down(env):
    """Down, to highlight a menu's first item; never a result of its own."""
    time.sleep(0.2)
    subprocess.run(["xdotool", "key", "Down"], env=env, check=True)
    return None


class running:
    """The program started, its accessible application found; stopped again on leaving."""

    def __init__(self, path, env):
        self.name = os.path.basename(path)
        self.output = tempfile.TemporaryFile()
        self.program = subprocess.Popen([path], env=env, stdout=self.output, stderr=subprocess.STDOUT)

    def __enter__(self):
        try:
            return wait_for(lambda: application(self.name), self.name + "'s window in the accessible tree")
        except Failure:
            self.__exit__(*sys.exc_info())
            raise

    def __exit__(self, kind, failure, trace):
        stop(self.program)
        with self.output:
            if isinstance(failure, Failure):
                self.output.seek(0)
                raise Failure("%s\n%s wrote:\n%s" % (failure, self.name,
                                                      self.output.read().decode(errors="replace"))) from None
        return False


def check_program(path, env):
    name = os.path.basename(path)
    with running(path, env) as app:
        # The toolkit adds the controls as the window is shown: the tree may take a moment.
        try:
            wait_for(lambda: outline(app.getChildAtIndex(0)) == EXPECTED[name], name + "'s whole tree")
        except Failure:
            pass  # check_tree says what differs
        check_tree(name, app)
        check_relations(name, app)
        if name == "Quorvel":
            check_descriptions(app)
            check_log_insertions(app, env)
            check_tab_into_log(app, env)


def stop(process):
    process.terminate()
    try:
        process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main(programs):
    try:
        server, display = start_display()
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ["DISPLAY"] = display  # where this script's AT-SPI client looks for the bus
        for path in programs:
            check_program(path, env)
        check_german_context_menu(programs[0], env)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        stop(server)
    print("accessible trees, relations, log insertions and the log's focus as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
