// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "Card.h"
#include "RoundState.h"

// How a round stands, as a game's rules read it from the table alone.
enum class RoundStanding {
  Playing,              // play goes on and the clock runs
  PlayingClockStopped,  // the stock is used up but an open card still fits: play goes on
  Cleared,              // the layout is cleared: the round is over
  StockRunOut,          // the stock ran out on its last pass: the round is over
  NothingFits,          // the stock is used up and no open card fits: the round is over
};

constexpr bool IsRoundOver(RoundStanding standing) {
  switch (standing) {
    case RoundStanding::Playing:
    case RoundStanding::PlayingClockStopped:
      return false;
    case RoundStanding::Cleared:
    case RoundStanding::StockRunOut:
    case RoundStanding::NothingFits:
      return true;
  }
  return false;
}

// A game is this many rounds; the last one's end finishes it.
inline constexpr std::int32_t RoundsPerGame = 3;

// The points of a game that the round flow counts.
struct RoundPoints {
  std::int32_t PerSecond;          // taken by every tick of the clock
  std::int32_t ClearedRoundBonus;  // for a layout cleared in round 1 or 2
};

// What one action of the player did to the game: the points it earned or cost, and
// whether the table looks different afterwards.
struct ActionResult {
  std::int32_t Points = 0;
  bool TableChanged = false;
};

enum class DealKind {
  FirstOfRun,  // the deal when the window first shows: the counters are fresh anyway
  NewGame,     // "Neues Spiel"
  NextRound,   // after the round message: score and round stay
};

// What the round flow asks of a game's rules.
class GameRules {
 public:
  virtual ~GameRules() = default;
  virtual void dealRound(DealKind kind) = 0;
  virtual RoundStanding standing() const = 0;
  // Right after a deal: these cards in place of the shuffled ones, each slot's state as
  // dealt.
  virtual void layCards(const DealSlots& dealt) = 0;
};

// What the round flow asks of the window.
class RoundHost {
 public:
  virtual ~RoundHost() = default;
  virtual void composeTable() = 0;
  // A running clock keeps its period.
  virtual void startClock() = 0;
  virtual void stopClock() = 0;
  // Modal: returns once the player has closed it.
  virtual void showRoundMessage(const QString& text) = 0;
  // Modal: ranks `pendingScore` unless it is 0. True once the list is saved, which ends
  // the score's wait; after the close box or a failed save it stays pending for the next
  // showing.
  virtual bool showBestList(std::int32_t pendingScore) = 0;
};

// The three rounds of a game, the clock's points, the round message and the hand-over
// to the best list, the same for every game. After each action the table is composed
// once and the round's end checked once; an ended round is acted on once, after the
// input handler that ended it has returned.
class RoundFlow final : public QObject {
  Q_OBJECT

 public:
  RoundFlow(RoundPoints points, GameRules& rules, RoundHost& host);

  const RoundState& counters() const { return counters_; }
  std::int32_t pendingScore() const { return pendingScore_; }
  // Puts the game at these counters, as if play had led there (tests).
  void setCounters(const RoundState& counters) { counters_ = counters; }

  // The first round of the program run is dealt with these cards instead of shuffled
  // ones; that game hands nothing to the best list.
  void dealFirstRoundFrom(const DealSlots& dealt);
  // The game in progress hands nothing to the best list when it ends (it was played with
  // help); the next "Neues Spiel" deals one that does again.
  void keepOffBestList() { offBestList_ = true; }
  bool keptOffBestList() const { return offBestList_; }

  // The first deal of the program run: round 1, score 0.
  void startFirstGame();
  // "Neues Spiel": drops the game in progress and deals round 1 with the score at 0.
  void newGame();
  // The deal of a round that goes on with the same game: score and round stay.
  void dealNextRound();
  // One second of the clock.
  void tick();
  // After an action of the player: its points count at once; a changed table is
  // composed and the round's end checked. A press that changes nothing on the table
  // (a miss) shows its cost only with the next composition.
  void afterAction(ActionResult result);
  // "Bestenliste": the list with whatever score waits for it.
  void showBestList();

  // What an ended round leads to: Round + 1, the bonus, the round message, the next
  // deal; or, after the third, the score handed to the best list.
  void startNextRound(std::int32_t bonus);
  void finishGame();

 signals:
  // Once per check, with what the rules said.
  void roundEndChecked(RoundStanding standing);
  // A round was dealt; its cards lie on the table.
  void roundDealt(DealKind kind);
  // A round of the game in progress ended (before the next is dealt, or the game
  // finished): how, and the points it scored, the bonus for a cleared layout included.
  void roundFinished(std::int32_t round, RoundStanding how, std::int32_t points,
                     std::int32_t bonus);
  // The game in progress ended with its last round, at this score (before the best
  // list, if any, takes it).
  void gameFinished(std::int32_t score);

 private:
  void deal(DealKind kind);
  void checkRoundEnd();
  void actOnRoundEnd();

  const RoundPoints points_;
  GameRules& rules_;
  RoundHost& host_;
  RoundState counters_;
  std::int32_t pendingScore_ = 0;
  // From the check that found a round's end until that end has been acted on, so that
  // checks meanwhile (the round message and the best list are modal) do not act again.
  bool endPending_ = false;
  std::optional<DealSlots> firstDeal_;
  bool offBestList_ = false;
  // The score when the round in progress was dealt.
  std::int32_t roundStartScore_ = 0;
};
