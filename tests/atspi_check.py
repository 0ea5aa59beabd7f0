# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
"""atspi_check.py PID TITLE: reads the running game's window through AT-SPI: a frame
named after the game, the name field, the clock, and a table whose children are the
open cards of a fresh deal and the two piles, the cards under others as a list of their
own, and the status line as the window's status bar. Then F6 and the arrow
keys (sent with xdotool) move the focus among the cards, whose names are read (Halvorin:
End to the base row's last card, Down to the waste, Left to the stock), and Space presses
one: Merovan's card is then selected (or gone, for a king), Halvorin's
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
bars = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_STATUS_BAR]
if not bars or not re.fullmatch(r"\d+ Punkte / Runde 1(/1)?, Spielzeit \d\d:\d\d:\d\d", bars[0]):
    fail("no status bar with the status line and the clock: %r" % bars)
# The table lists the open cards and the piles; the cards under others are a list of
# their own, so that the table's count is that of the places the arrow keys reach.
below = next((n for n in nodes if n.getRole() == pyatspi.ROLE_LIST and n.name == "Karten darunter"),
             None)
if below is None:
    fail("no list of the cards under others")
under = [below.getChildAtIndex(i).name for i in range(below.childCount)]
open_cards, stock, waste = names[:-2], names[-2], names[-1]
if title == "Merovan":
    if len(open_cards) != 7 or len(under) != 21 or any(not n.endswith(", bedeckt") for n in under):
        fail("not 7 open cards above 21 covered ones: %r, %r" % (open_cards, under))
    table_cards = open_cards + [n.removesuffix(", bedeckt") for n in under]
    if not all(CARD.match(n) for n in table_cards) or len(set(table_cards)) != 28:
        fail("the triangle's cards are not 28 named cards: %r" % table_cards)
    stock_card = re.fullmatch(r"Talon: (.*), 23 Karten", stock)
    waste_card = re.fullmatch(r"Ablage: (.*), 1 Karte", waste)
    if not (stock_card and waste_card and CARD.match(stock_card[1]) and CARD.match(waste_card[1])):
        fail("piles read %r and %r" % (stock, waste))
    if len(set(table_cards + [stock_card[1], waste_card[1]])) != 30:
        fail("a card is named twice")
else:
    if len(open_cards) != 10 or not all(CARD.match(n) for n in open_cards):
        fail("the base row is not 10 named cards: %r" % open_cards)
    if under != ["verdeckte Karte"] * 18:
        fail("not 18 face-down cards under the base row: %r" % under)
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
            if c.name == second + ", ausgewählt":
                return c.getState().contains(pyatspi.STATE_SELECTED) and "selected"
        return second.endswith("König") and "gone"
    print("Space: %s %s" % (second, wait_for("Space neither selected %s nor took a king" % second,
                                             selected_or_gone)))
else:
    # End goes to the base row's last card; the piles lie below the base row's left half.
    key("End")
    wait_for("End did not reach the base row's last card %s" % open_cards[-1],
             lambda: focused() == open_cards[-1])
    key("Down")
    wait_for("Down did not reach the waste", lambda: (focused() or "").startswith("Ablage: "))
    key("Left")
    wait_for("Left did not reach the stock", lambda: focused() == "Talon: 23 verdeckte Karten")
    key("space")
    wait_for("Space on the stock did not draw",
             lambda: any(c.name == "Talon: 22 verdeckte Karten" for c in cards()))
    print("Space on the stock drew a card")
print("PASS: %s read through AT-SPI and played by keys" % title)
