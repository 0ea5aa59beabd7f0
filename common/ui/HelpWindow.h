// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QWidget>
#include <atomic>
#include <memory>

#include "RoundAdvisor.h"

class GameTable;
class CardRing;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Lösbar?": a small window beside the game window, opened and closed with F2 (and closed
// with Esc). It lists the game's finished rounds with their points, how each ended and
// whether its deal could be won, which tells nothing about the round in play. Once the
// player has agreed, for this game, that a game played with help goes into no best list,
// it also says whether the round in play can still be won, marks the next move of a
// winning line on the table and shows the whole line and the round's deal line. Searches
// run on a worker thread; each change of the table calls off the running one and starts
// another.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(QWidget* gameWindow, GameTable* table, RoundFlow& flow, RoundAdvisor* advisor);
  ~HelpWindow() override;

  // F2: shows the window beside the game window, or hides it.
  void toggle();
  bool consented() const { return consented_; }
  bool searching() const { return searching_; }

 signals:
  // A search of the table's position ended: stopped early because it was called off, or
  // with its answer (shown when it is still the table's position).
  void searchEnded(bool calledOff);
  // A deal's answer came and the rounds' list shows it.
  void dealAnswered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct FinishedRound {
    std::int32_t Round;
    RoundStanding How;
    std::int32_t Points;
    std::int32_t Bonus;
    QString DealLine;
  };

  bool askConsent();
  void roundDealt(DealKind kind);
  void roundFinished(std::int32_t round, RoundStanding how, std::int32_t points,
                     std::int32_t bonus);
  void searchTable();
  void callOffSearch();
  void showAnswer(const HelpAnswer& answer);
  void askAboutDeal(const QString& line);
  void showRounds();
  void showCurrentRound();
  void placeBesideGame();

  QWidget* gameWindow_;
  GameTable* table_;
  RoundFlow& flow_;
  std::unique_ptr<RoundAdvisor> advisor_;
  CardRing* mark_;
  QLabel* roundsText_;
  QWidget* currentPart_;
  QLabel* dealVerdict_;
  QLabel* verdict_;
  QLabel* nextMove_;
  QPlainTextEdit* line_;
  QLineEdit* dealLine_;

  QList<FinishedRound> rounds_;
  QString currentDeal_;
  bool consented_ = false;
  bool gameOver_ = false;
  bool searching_ = false;
  // Answers for deal lines, searched once each.
  QHash<QString, bool> dealWinnable_;
  QList<QString> dealsAsked_;
  int generation_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // Every search still running, so that none outlives the window.
  QList<QFutureWatcher<HelpAnswer>*> running_;
  std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
};
