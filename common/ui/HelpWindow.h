// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "HelpSession.h"

class GameTable;
class CardRing;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Lösbar?": a small window beside the game window, opened and closed with F2 (and closed
// with Esc). It shows what its HelpSession knows: the game's finished rounds with their
// points, how each ended and whether its deal could be won, which tells nothing about the
// round in play; once the player has agreed, for this game, that a game played with help
// goes into no best list, whether the round in play can still be won, the next move of a
// winning line marked on the table, the whole line and the round's deal line.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  // `keepClear`: the game window's controls that the window never covers.
  HelpWindow(QWidget* gameWindow, GameTable* table, QList<QWidget*> keepClear,
             std::unique_ptr<RoundAdvisor> advisor);
  ~HelpWindow() override;

  // F2: shows the window beside the game window, or hides it.
  void toggle();
  HelpSession& session() { return session_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  bool askConsent();
  void showSession();
  // Has a screen reader say `text` once, wherever its focus is.
  void announce(const QString& text);
  void placeBesideGame();
  // The window that shows the game on the screen, and a part of the game there.
  QWidget* gameOnScreen() const;
  QRect onScreen(const QWidget* part) const;

  QWidget* gameWindow_;
  GameTable* table_;
  QList<QWidget*> keepClear_;
  // Where the window put itself last, and where the player put it, from the game window.
  QPoint placedAt_;
  std::optional<QPoint> playerOffset_;
  HelpSession session_;
  CardRing* mark_;
  QLabel* roundsText_;
  QWidget* currentPart_;
  QLabel* dealVerdict_;
  QLabel* verdict_;
  QLabel* nextMove_;
  QPlainTextEdit* line_;
  QLineEdit* dealLine_;
  QWidget* announcer_;
};
