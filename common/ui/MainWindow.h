// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "GameInfo.h"
#include "Random.h"
#include "RoundFlow.h"

class GameTable;
class HelpWindow;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TableReader;

// The main window both games share; the game's GameInfo fills in the differences and its
// table brings the rules. The round flow decides what the window shows when.
class MainWindow final : public QWidget, private RoundHost {
  Q_OBJECT

 public:
  // `random` replaces the clock-seeded generator (tests); the window does not own it.
  explicit MainWindow(const GameInfo& game, RandomGenerator* random = nullptr);
  ~MainWindow() override;

  // Tests answer the round message and the best list without a modal loop.
  void setRoundMessageHandler(std::function<void(const QString& text)> handler);
  void setBestListHandler(std::function<bool(std::int32_t pendingScore)> handler);
  // What a screen reader reads of the round message `text`: how the round ended, then the
  // text. Valid while the message shows.
  QString spokenRoundMessage(const QString& text) const;

  // "Neues Spiel".
  void newGame() { flow_->newGame(); }
  // The deal of a round that goes on with the same game.
  void dealNextRound() { flow_->dealNextRound(); }
  // One second of the clock.
  void tick();
  void setPlayerName(const QString& name) { playerName_ = name; }
  void showBestList() { flow_->showBestList(); }
  void quit();
  // The table was changed outside a player's action (tests arrange tables so): compose it
  // and check the round's end, as after an action.
  void refresh() { flow_->afterAction({0, true}); }

  const GameInfo& game() const { return game_; }
  RoundFlow& flow() { return *flow_; }
  const RoundState& counters() const { return flow_->counters(); }
  GameTable* table() const { return table_; }
  // "Lösbar?", opened with F2; none for a game without a solver.
  HelpWindow* help() const { return help_; }
  QTimer& clock() { return clock_; }
  // Set at the first showing; "Halvorin" folder under the data home.
  const QString& dataFolder() const { return dataFolder_; }
  const QString& playerName() const { return playerName_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // RoundHost
  void composeTable() override;
  void startClock() override;
  void stopClock() override;
  void showRoundMessage(const QString& text) override;
  bool showBestList(std::int32_t pendingScore) override;

  void startFirstGame();
  void showRoundMessageBox(const QString& text);
  bool showBestListDialog(std::int32_t pendingScore);

  const GameInfo& game_;
  ClockRandom clockRandom_;
  RandomGenerator* random_;
  QTimer clock_;
  GameTable* table_ = nullptr;
  TableReader* reader_ = nullptr;
  std::unique_ptr<RoundFlow> flow_;
  HelpWindow* help_ = nullptr;
  QPushButton* newGameButton_ = nullptr;
  QPushButton* bestListButton_ = nullptr;
  QLabel* clockLabel_ = nullptr;
  QLineEdit* playerNameEdit_ = nullptr;
  QPlainTextEdit* rulesText_ = nullptr;
  QString playerName_;
  QString dataFolder_;
  QString roundEndToSay_;
  std::function<void(const QString&)> roundMessageHandler_;
  std::function<bool(std::int32_t)> bestListHandler_;
  bool shown_ = false;
};
