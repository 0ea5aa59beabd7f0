// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include "TableSpots.h"

class GameTable;
class QAccessibleInterface;
class TableKeyboard;

// Lets a screen reader read the table: each card and pile a child of the table with its
// German name, role and states, and the status line after them. Keeps what the reader was
// last told, so a change of the table raises the events for what changed.
class TableReader final : public QObject {
  Q_OBJECT

 public:
  TableReader(GameTable* table, TableKeyboard* keyboard);
  ~TableReader() override;

  static constexpr int StatusLineId = -2;

  GameTable* table() const { return table_; }
  TableKeyboard* keyboard() const { return keyboard_; }
  const QList<TableSpot>& spots() const { return spots_; }
  const QString& statusText() const { return status_; }
  // -1 when no such spot lies on the table now.
  int indexOf(int id) const;
  // The interface of a spot or of the status line, made at the first asking and kept
  // while the spot lies on the table.
  QAccessibleInterface* interfaceFor(int id);

 private:
  void tableChanged();
  void focusMoved(int id);
  void forget(int id);

  GameTable* table_;
  TableKeyboard* keyboard_;
  QList<TableSpot> spots_;
  QString status_;
  QHash<int, QAccessibleInterface*> interfaces_;
  int lastFocus_ = -1;
};

// Makes Qt ask us for the table's and the main window's interfaces: the window as a
// frame named after the game, the table with its cards as children. Once per program.
void InstallTableAccessibility();
