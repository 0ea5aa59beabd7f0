# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
"""atspi_check.py PID TITLE: reads the running game's window through AT-SPI: a frame
named after the game, the name field, the clock, and a table whose children are the
named cards of a fresh deal, the two piles and the status line. Then F6 and the arrow
keys (sent with xdotool) move the focus among the cards, whose names are read (Halvorin:
End to the base row's last card, Down to the stock), and Space presses one: Merovan's card is then selected (or gone, for a king), Halvorin's
stock holds one card less."""
import re
import subprocess
import sys
import time

import pyatspi

pid, title = int(sys.argv[1]), sys.argv[2]
CARD = re.compile(r"^(Karo|Herz|Pik|Kreuz) (Ass|Zwei|Drei|Vier|Fünf|Sechs|Sieben|Acht|Neun|"
                  r"Zehn|Bube|Dame|König)$")


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True, timeout=10)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


app = wait_for("the program is not on the accessibility bus", application, 20)
frame = wait_for("no frame named " + title, lambda: next(
    (n for n in app if n is not None and n.getRole() == pyatspi.ROLE_FRAME and n.name == title),
    None))
if "F6" not in frame.description:
    fail("the window's description does not tell about F6: %r" % frame.description)

nodes = list(walk(frame))
if not any(n.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT) and n.name == "Spielername"
           for n in nodes):
    fail("no text field named Spielername: %r" % [(n.getRoleName(), n.name) for n in nodes])
if not any(re.fullmatch(r"Spielzeit \d\d:\d\d:\d\d", n.name or "") for n in nodes):
    fail("no clock named Spielzeit hh:mm:ss")
table = next((n for n in nodes if n.name == "Kartentisch"), None)
if table is None:
    fail("no table named Kartentisch")


def cards():
    return [table.getChildAtIndex(i) for i in range(table.childCount)
            if table.getChildAtIndex(i).getRole() == pyatspi.ROLE_LIST_ITEM]


def focused():
    return next((c.name for c in cards() if c.getState().contains(pyatspi.STATE_FOCUSED)), None)


items = cards()
names = [c.name for c in items]
labels = [table.getChildAtIndex(i).name for i in range(table.childCount)
          if table.getChildAtIndex(i).getRole() == pyatspi.ROLE_LABEL]
if not labels or not re.fullmatch(r"\d+ Punkte / Runde 1(/1)?", labels[0]):
    fail("no status line among the table's children: %r" % labels)
if len(items) != 30:
    fail("%d cards and piles instead of 30: %r" % (len(items), names))
table_cards, stock, waste = names[:28], names[28], names[29]
if title == "Merovan":
    if not all(CARD.match(n) for n in table_cards) or len(set(table_cards)) != 28:
        fail("the triangle's cards are not 28 named cards: %r" % table_cards)
    stock_card = re.fullmatch(r"Talon: (.*), 23 Karten", stock)
    waste_card = re.fullmatch(r"Ablage: (.*), 1 Karte", waste)
    if not (stock_card and waste_card and CARD.match(stock_card[1]) and CARD.match(waste_card[1])):
        fail("piles read %r and %r" % (stock, waste))
    if len(set(table_cards + [stock_card[1], waste_card[1]])) != 30:
        fail("a card is named twice")
else:
    face_up = [n for n in table_cards if n != "verdeckte Karte"]
    if len(face_up) != 10 or not all(CARD.match(n) for n in face_up):
        fail("the base row is not 10 named cards above 18 face-down ones: %r" % table_cards)
    if stock != "Talon: 23 verdeckte Karten" or not re.fullmatch(r"Ablage: .*, 1 Karte", waste):
        fail("piles read %r and %r" % (stock, waste))
print("read %d cards and piles: %s" % (len(names), ", ".join(names)))

key("F6")
first = wait_for("F6 focused no card", focused)
key("Right")
second = wait_for("Right did not move the focus", lambda: (focused() or first) != first and focused())
print("focus: %s, then %s" % (first, second))

if title == "Merovan":
    key("space")

    def selected_or_gone():
        for c in cards():
            if c.name == second:
                return c.getState().contains(pyatspi.STATE_SELECTED) and "selected"
        return second.endswith("König") and "gone"
    print("Space: %s %s" % (second, wait_for("Space neither selected %s nor took a king" % second,
                                             selected_or_gone)))
else:
    # End goes to the last card of the base row, the stock lies below its left half.
    key("End")
    wait_for("End did not reach the base row's last card %s" % table_cards[27],
             lambda: focused() == table_cards[27])
    key("Down")
    wait_for("Down did not reach the stock", lambda: focused() == "Talon: 23 verdeckte Karten")
    key("space")
    wait_for("Space on the stock did not draw",
             lambda: any(c.name == "Talon: 22 verdeckte Karten" for c in cards()))
    print("Space on the stock drew a card")
print("PASS: %s read through AT-SPI and played by keys" % title)
