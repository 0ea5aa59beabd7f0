// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

#include "TableSpots.h"

class GameTable;
class QAccessibleInterface;
class TableKeyboard;

// Lets a screen reader read the table: each open card and pile a child of the table with
// its German name, role and states, the cards under others a list of their own beside it,
// and the status line as the window's status bar. Raises the events for the places the
// table says changed and for a changed status line, and tells the reader in a few words
// what each action did.
class TableReader final : public QObject {
  Q_OBJECT

 public:
  TableReader(GameTable* table, TableKeyboard* keyboard);
  ~TableReader() override;

  static constexpr int StatusLineId = -2;
  // The list of the cards that lie under others (face down, or covered).
  static constexpr int CoveredListId = -3;

  GameTable* table() const { return table_; }
  TableKeyboard* keyboard() const { return keyboard_; }
  const QString& statusText() const { return status_; }
  // The status line with what the window adds to it (the clock), as the status bar reads.
  QString statusBarText() const;
  void setStatusBarExtra(std::function<QString()> extra) { statusExtra_ = std::move(extra); }
  // The spots that lie under others, or the others, in reading order.
  QList<int> idsOf(bool covered) const;
  // -1 when no such spot lies on the table now.
  int indexOf(int id) const;
  // Only for a spot that lies on the table now.
  TableSpot spotOf(int id) const;
  // The interface of a spot or of the status line, made at the first asking and kept
  // while the spot lies on the table.
  QAccessibleInterface* interfaceFor(int id);
  // What the last action did, as a notification; none before the first on Qt 6.8 and
  // later, which has an announcement event instead.
  QAccessibleInterface* lastNotice() const;

  // Tells the screen reader `text` once the table shows what led to it: after the
  // composition and the frame's move that follow an action. Texts that come before the
  // telling are said together.
  void say(const QString& text);
  // Tells it at once, with whatever waits: before a window opens over the table.
  void sayNow(const QString& text);

 signals:
  // Each text as it goes to the screen reader.
  void said(const QString& text);

 private:
  void spotsLeaving(const QList<SpotChange>& changes);
  void spotsChanged(const QList<SpotChange>& changes);
  void readStatusLine();
  void focusMoved(int id);
  void forget(int id);
  void postTelling();
  void tell();
  void sendFocus();
  void speak(const QString& text);

  GameTable* table_;
  TableKeyboard* keyboard_;
  QString status_;
  QHash<int, QAccessibleInterface*> interfaces_;
  int lastFocus_ = -1;
  std::function<QString()> statusExtra_;
  // What waits for the next turn of the event loop: a focus event after Qt's own, so that
  // the screen reader lands on the card rather than on the table, and texts to say.
  bool tellingPosted_ = false;
  bool focusPending_ = false;
  QStringList toSay_;
  QList<QAccessibleInterface*> notices_;
  // The part of the status line after the points (round and pass), as last said.
  QString saidRound_;
};

// Makes Qt ask us for the table's and the main window's interfaces: the window as a
// frame named after the game, the table with its cards as children. Once per program.
void InstallTableAccessibility();
