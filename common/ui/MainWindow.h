// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "GameHost.h"
#include "GameSettings.h"
#include "Random.h"
#include "RoundState.h"

class GameTable;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The main window both games share; the per-game settings fill in the differences.
class MainWindow final : public QWidget, public GameHost {
  Q_OBJECT

 public:
  // `random` replaces the clock-seeded generator (tests); the window does not own it.
  explicit MainWindow(GameSettings settings, RandomGenerator* random = nullptr);
  ~MainWindow() override;

  RoundState Counters;
  QString GameTitle;
  QString PlayerName;
  QString DataFolder;
  std::int32_t PendingScore = 0;

  // Shows the round message; tests replace it to answer without a modal loop.
  std::function<void(const QString& text)> roundMessage;
  // Shows the best list; tests replace it.
  std::function<void()> openBestList;

  // "Neues Spiel": drops the game in progress and deals round 1 with the score at 0.
  void newGame();
  // The deal of a round that goes on with the same game: score and round stay.
  void dealNextRound();
  // One second of the clock.
  void tick();
  void setPlayerName(const QString& name);
  void showBestList();
  void quit();

  // GameHost
  void refresh() override;
  void stopClock() override;
  void startNextRound(std::int32_t bonus) override;
  void finishGame() override;

  const GameSettings& settings() const { return settings_; }
  GameTable* table() const { return table_; }
  QTimer& clock() { return clock_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startFirstGame();
  void deal(bool newGame);
  void showRoundMessageBox(const QString& text);

  GameSettings settings_;
  ClockRandom clockRandom_;
  RandomGenerator* random_;
  QTimer clock_;
  GameTable* table_ = nullptr;
  QPushButton* newGameButton_ = nullptr;
  QPushButton* bestListButton_ = nullptr;
  QLabel* clockLabel_ = nullptr;
  QLineEdit* playerNameEdit_ = nullptr;
  QPlainTextEdit* rulesText_ = nullptr;
  bool shown_ = false;
  // Set while a round's end is being acted on (round message or best list open), so
  // a repaint arriving meanwhile cannot act on the same end a second time.
  bool endingRound_ = false;
};
