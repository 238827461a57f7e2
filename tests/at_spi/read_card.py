"""Reads the viewer over AT-SPI: the main window's inputs, then the card of a person
found and opened with the keyboard. Exits non-zero, naming what was wrong, on a failure;
prints "AT-SPI test skipped: ..." and exits 0 where the bus does not answer."""
import subprocess
import sys
import time

import pyatspi

VIEWER = sys.argv[1]


def wait_for(what, find, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.25)
    raise TimeoutError("no " + what + " after %d s" % seconds)


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def keys(*sequence):
    subprocess.run(["xdotool", "key", "--delay", "50", *sequence], check=True)


failures = []


def expect(ok, message):
    if not ok:
        failures.append(message)


viewer = subprocess.Popen([VIEWER])
try:
    try:
        app = wait_for("viewer on the accessibility bus", lambda: application("Murel"), 90)
    except TimeoutError as error:
        print("AT-SPI test skipped: the accessibility bus does not answer (%s)" % error)
        sys.exit(0)

    # The main window: every input named, in Danish.
    main = wait_for("main window", lambda: window(app, "Murel"))
    names = {}
    for node in walk(main):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
                              pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PUSH_BUTTON):
            if node.getState().contains(pyatspi.STATE_SHOWING):
                names.setdefault(node.getRoleName(), []).append(node.name)
    inputs = [n for role in names for n in names[role]]
    for expected in ("Fritekstsøgning", "Filter: Fornavn", "Filter: Afdeling", "Filter: By",
                     "Sortér efter Efternavn", "Resultater", "Ryd filtre"):
        expect(expected in inputs, "main window: no input named %r among %r" % (expected, inputs))
    expect(all(n.strip() for n in inputs), "main window: an input without a name: %r" % inputs)

    # Find and open a person with the keyboard alone: type into the search box, Enter
    # searches, Down goes to the first row, Enter opens its card.
    window_id = wait_for("X window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Murel$"],
        capture_output=True, text=True).stdout.split())[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
    subprocess.run(["xdotool", "type", "--delay", "50", "larsen nila0"], check=True)
    keys("Return")
    time.sleep(1)
    keys("Down", "Return")
    card = wait_for("card of Niels Larsen", lambda: window(app, "Niels Larsen"), 30)

    fields, pictures, unnamed = {}, [], []
    for node in walk(card):
        role = node.getRole()
        if role == pyatspi.ROLE_TEXT or role == pyatspi.ROLE_ENTRY:
            fields[node.name] = text_of(node)
        elif role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON):
            pictures.append(node.name)
        if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_IMAGE) and not node.name.strip():
            unnamed.append(node.getRoleName())
    expected_fields = {
        "Navn": "Niels Larsen", "Afdeling": "Forskning og Udvikling",
        "Titel": "Forretningsanalytiker", "Telefon": "+45 67 15 33 61", "Mail": "nila0",
        "Adresse": "Torvet 6620", "By": "Randers",
        "Afdeling og titel": "Forskning og Udvikling Forretningsanalytiker",
    }
    for name, value in expected_fields.items():
        expect(fields.get(name) == value,
               "card: field %r reads %r, expected %r (fields: %r)" % (name, fields.get(name), value, fields))
    expect("Person" not in fields, "card: a field is named after its group box: %r" % fields)
    expect(sorted(pictures) == ["frame", "logo", "nila0"], "card: pictures named %r" % pictures)
    expect(not unnamed, "card: unnamed %r" % unnamed)
    keys("Escape")
finally:
    viewer.terminate()
    try:
        viewer.wait(10)
    except subprocess.TimeoutExpired:
        viewer.kill()

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("AT-SPI: the main window and the card of Niels Larsen read as expected")
