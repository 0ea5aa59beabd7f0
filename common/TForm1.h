// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "GameCounters.h"
#include "GameSettings.h"
#include "Random.h"

class GameTable;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The main window both games share; the per-game settings fill in the differences.
class TForm1 final : public QWidget, public RoundFlow {
  Q_OBJECT

 public:
  // `random` replaces the clock-seeded generator (tests); the window does not own it.
  explicit TForm1(GameSettings settings, RandomGenerator* random = nullptr);
  ~TForm1() override;

  GameCounters Counters;
  QString GameTitle;
  QString PlayerName;
  QString DataFolder;
  std::int32_t PendingScore = 0;

  // Shows the round message; tests replace it to answer without a modal loop.
  std::function<void(const QString& text)> RoundMessage;
  // Shows the best list; tests replace it.
  std::function<void()> BestListDialog;

  void B1Click(QObject* sender);
  void Timer5Timer();
  void E1Change();
  void D2Click();
  void S7C();
  void ShowBestList();

  // RoundFlow
  void Repaint() override;
  void StopClock() override;
  void StartNextRound(std::int32_t bonus) override;
  void FinishGame() override;

  const GameSettings& Settings() const { return settings_; }
  GameTable* Table() const { return table_; }
  QTimer& Timer5() { return timer5_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ShowRoundMessageBox(const QString& text);

  GameSettings settings_;
  ClockRandom clockRandom_;
  RandomGenerator* random_;
  QTimer timer5_;
  GameTable* table_ = nullptr;
  QPushButton* b1_ = nullptr;
  QPushButton* d2_ = nullptr;
  QLabel* label4_ = nullptr;
  QLineEdit* e1_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  bool shown_ = false;
  // Set while a round's end is being acted on (round message or best list open), so
  // a repaint arriving meanwhile cannot act on the same end a second time.
  bool endingRound_ = false;
};
