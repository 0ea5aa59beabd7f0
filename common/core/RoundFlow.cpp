// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RoundFlow.h"

RoundFlow::RoundFlow(RoundPoints points, GameRules& rules, RoundHost& host)
    : points_(points), rules_(rules), host_(host) {}

void RoundFlow::startFirstGame() {
  counters_.Round = 1;
  deal(DealKind::FirstOfRun);
}

void RoundFlow::newGame() {
  deal(DealKind::NewGame);
}

void RoundFlow::dealNextRound() {
  deal(DealKind::NextRound);
}

void RoundFlow::dealFirstRoundFrom(const DealSlots& dealt) {
  firstDeal_ = dealt;
  offBestList_ = true;
}

void RoundFlow::deal(DealKind kind) {
  rules_.dealRound(kind);
  if (kind == DealKind::FirstOfRun && firstDeal_) {
    rules_.layCards(*firstDeal_);
    firstDeal_.reset();
  }
  if (kind == DealKind::NewGame) {
    // The game in progress is dropped; its score does not reach the best list.
    counters_.Score = 0;
    counters_.Round = 1;
    offBestList_ = false;
  }
  counters_.ElapsedSeconds = 0;
  roundStartScore_ = counters_.Score;
  emit roundDealt(kind);
  host_.startClock();
  host_.composeTable();
  checkRoundEnd();
}

void RoundFlow::tick() {
  counters_.ElapsedSeconds += 1;
  counters_.Score -= points_.PerSecond;
}

void RoundFlow::afterAction(ActionResult result) {
  counters_.Score += result.Points;
  if (!result.TableChanged)
    return;
  host_.composeTable();
  checkRoundEnd();
}

void RoundFlow::showBestList() {
  if (host_.showBestList(pendingScore_))
    pendingScore_ = 0;
}

void RoundFlow::checkRoundEnd() {
  const RoundStanding standing = rules_.standing();
  emit roundEndChecked(standing);
  if (standing == RoundStanding::Playing)
    return;
  // The clock stops with the round, and in the second game already with the stock's
  // last card while cards still fit.
  host_.stopClock();
  if (!IsRoundOver(standing) || endPending_)
    return;
  endPending_ = true;
  // Acted on once the input handler has returned: the round message and the best list
  // are modal and would otherwise run deep inside it, with the next deal under it.
  QMetaObject::invokeMethod(this, &RoundFlow::actOnRoundEnd, Qt::QueuedConnection);
}

void RoundFlow::actOnRoundEnd() {
  // Read again: a deal may have come first ("Neues Spiel" already queued).
  const RoundStanding standing = rules_.standing();
  if (IsRoundOver(standing)) {
    const std::int32_t bonus = standing == RoundStanding::Cleared && counters_.Round < RoundsPerGame
                                   ? points_.ClearedRoundBonus
                                   : 0;
    emit roundFinished(counters_.Round, standing, counters_.Score + bonus - roundStartScore_,
                       bonus);
    if (counters_.Round < RoundsPerGame)
      startNextRound(bonus);
    else
      finishGame();
  }
  endPending_ = false;
}

void RoundFlow::startNextRound(std::int32_t bonus) {
  counters_.Round += 1;
  counters_.Score += bonus;
  host_.showRoundMessage(QStringLiteral("Runde %1 starten").arg(counters_.Round));
  dealNextRound();
}

void RoundFlow::finishGame() {
  emit gameFinished(counters_.Score);
  // A finished game keeps its table and is not locked: later actions end it again and
  // hand over what they earned, which is 0 or less unless the player scored meanwhile.
  if (offBestList_) {
    // Finished as any game, with its points shown until the next move, but not ranked;
    // a score still pending from an earlier game stays so.
    counters_.Score = 0;
    return;
  }
  pendingScore_ = counters_.Score;
  counters_.Score = 0;
  if (pendingScore_ > 0) {
    // Once the list is saved the score waits no more; after the dialog's close box or a
    // failed save it stays, and the next showing offers it again.
    if (host_.showBestList(pendingScore_))
      pendingScore_ = 0;
    counters_.Score = 0;
  }
}
