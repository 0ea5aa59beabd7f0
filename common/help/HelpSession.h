// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "RoundAdvisor.h"

// What the help window ("Lösbar?") knows of a game, without its widgets: the rounds
// finished so far with their deals, whether the player agreed to play this game with
// help, which search of the table runs and what the last one found, and the answers for
// the deals. It learns of deals and ends of rounds from the round flow and of moves from
// the table; searches run on worker threads and only while the window is open. Each
// change emits changed(); the window reads the texts below and shows them.
class HelpSession final : public QObject {
  Q_OBJECT

 public:
  struct FinishedRound {
    std::int32_t Round;
    RoundStanding How;
    std::int32_t Points;
    std::int32_t Bonus;
    DealSlots Deal;
  };

  explicit HelpSession(std::unique_ptr<RoundAdvisor> advisor, QObject* parent = nullptr);
  ~HelpSession() override;

  // The window was shown or hidden; hiding it calls off the search of the table.
  void open();
  void close();
  bool isOpen() const { return open_; }
  // The player agreed that this game goes into no best list; emits consentGiven.
  void consent();
  bool consented() const { return consented_; }
  // The game's last round is over: nothing more to say about a round in play.
  bool gameOver() const { return gameOver_; }
  // The part about the round in play shows: agreed to, and the game not over.
  bool showsCurrentRound() const { return consented_ && !gameOver_; }
  bool searching() const { return searching_; }
  const QList<FinishedRound>& rounds() const { return rounds_; }
  std::optional<DealSlots> currentDeal() const { return currentDeal_; }
  // The answer for the table as it lies now; none while it is searched.
  const std::optional<HelpAnswer>& answer() const { return answer_; }
  // Whether a deal could be won, once its search has answered.
  std::optional<bool> dealWinnable(const DealSlots& dealt) const;

  // The window's texts, as they read now.
  QString roundsText() const;
  QString dealVerdictText() const;
  QString verdictText() const;
  QString nextMoveText() const;
  // The same in the cards' German names, for a screen reader.
  QString spokenNextMoveText() const;
  QString solutionText() const;
  QString dealLineText() const;
  // The verdict and the next move in words, for a screen reader; empty while searching.
  QString spokenAnswer() const;

  // From the round flow.
  void roundDealt(DealKind kind);
  void roundFinished(std::int32_t round, RoundStanding how, std::int32_t points,
                     std::int32_t bonus);
  // The table changed: what was found is old, and an open window searches again.
  void tableChanged();
  // A search of the table as it lies now, calling off the one that runs.
  void searchTable();

 signals:
  void changed();
  void consentGiven();
  // A search of the table ended: called off, or with its answer (taken when it is still
  // the table's position).
  void searchEnded(bool calledOff);
  // A deal's search answered.
  void dealAnswered();
  // spokenAnswer() reads differently from the last time it was said.
  void spokenAnswerChanged(const QString& spoken);

 private:
  void askAboutDeal(const DealSlots& dealt);
  void askWhatIsShown();
  void callOffSearch();
  void takeAnswer(const HelpAnswer& answer);
  QFutureWatcher<HelpAnswer>* run(const HelpSearch& search,
                                  std::shared_ptr<std::atomic<bool>> cancel);

  std::unique_ptr<RoundAdvisor> advisor_;
  QList<FinishedRound> rounds_;
  std::optional<DealSlots> currentDeal_;
  bool open_ = false;
  bool consented_ = false;
  bool gameOver_ = false;
  bool searching_ = false;
  std::optional<HelpAnswer> answer_;
  QString lastSpoken_;
  // Answers for deals, each searched once.
  std::map<DealSlots, bool> dealWinnable_;
  std::set<DealSlots> dealsAsked_;
  // The search of the table that counts; an answer of any other is old.
  std::uint64_t searchNumber_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // Every search still running, so that none outlives the session.
  QList<QFutureWatcher<HelpAnswer>*> running_;
  std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
};
