// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "HelpSession.h"

#include <QtConcurrent/QtConcurrentRun>

// Keeps the state behind a help window in step with the game, running solver searches on worker
// threads and taking their results back through QFutureWatcher handlers. Deal searches run once
// per deal, share closing_ and leave their verdicts in dealWinnable_. Of the table searches only
// the newest counts, tracked by cancel_ and searchNumber_. A round must be dealt before
// roundFinished can list it, since the deal comes from currentDeal_. The text methods only read
// this state.
HelpSession::HelpSession(std::unique_ptr<RoundAdvisor> advisor, QObject* parent)
    : QObject(parent), advisor_(std::move(advisor)) {}

HelpSession::~HelpSession() {
  // Both flags are set before the first wait, so the remaining searches wind down side by side;
  // table searches replaced earlier were already flagged by callOffSearch.
  closing_->store(true);
  if (cancel_)
    cancel_->store(true);
  // Called off, each ends at its next look at the flag.
  for (QFutureWatcher<HelpAnswer>* search : running_)
    search->waitForFinished();
}

void HelpSession::open() {
  open_ = true;
  askWhatIsShown();
  emit changed();
}

void HelpSession::close() {
  open_ = false;
  // Deal searches run on while the window is hidden, and their verdicts are still stored.
  callOffSearch();
  emit changed();
}

void HelpSession::consent() {
  if (consented_)
    return;
  // Must be set before askWhatIsShown, which asks about the current deal only once
  // showsCurrentRound() holds.
  consented_ = true;
  emit consentGiven();
  askWhatIsShown();
  emit changed();
}

std::optional<bool> HelpSession::dealWinnable(const DealSlots& dealt) const {
  if (const auto known = dealWinnable_.find(dealt); known != dealWinnable_.end())
    return known->second;
  return std::nullopt;
}

void HelpSession::roundDealt(DealKind kind) {
  if (kind == DealKind::NewGame) {
    // dealWinnable_ and dealsAsked_ outlast the game, so a deal that comes up again is not
    // searched twice.
    rounds_.clear();
    consented_ = false;
    gameOver_ = false;
  } else if (kind == DealKind::FirstOfRun) {
    gameOver_ = false;
  }
  currentDeal_ = advisor_->dealNow();
  answer_.reset();
  askWhatIsShown();
  emit changed();
}

void HelpSession::roundFinished(std::int32_t round, RoundStanding how, std::int32_t points,
                                std::int32_t bonus) {
  // Play after a finished game ends it again; the game's rounds are listed already.
  if (gameOver_ || !currentDeal_)
    return;
  rounds_.append({round, how, points, bonus, *currentDeal_});
  if (round >= RoundsPerGame) {
    gameOver_ = true;
    callOffSearch();
  }
  // The finished deal is now in rounds_, so it is searched even if the player never consented.
  askWhatIsShown();
  emit changed();
}

void HelpSession::tableChanged() {
  // The answer for the new position is said even where it reads as the last one did.
  lastSpoken_.clear();
  if (open_)
    searchTable();
}

void HelpSession::askWhatIsShown() {
  if (!open_)
    return;
  for (const FinishedRound& round : rounds_)
    askAboutDeal(round.Deal);
  if (showsCurrentRound() && currentDeal_)
    askAboutDeal(*currentDeal_);
}

void HelpSession::askAboutDeal(const DealSlots& dealt) {
  // insert reports false for a deal already asked about, whether its search is still running or
  // has answered.
  if (!dealsAsked_.insert(dealt).second)
    return;
  QFutureWatcher<HelpAnswer>* watcher = run(advisor_->searchOfDeal(dealt), closing_);
  connect(watcher, &QFutureWatcher<HelpAnswer>::finished, this, [this, watcher, dealt] {
    const HelpAnswer answer = watcher->result();
    running_.removeOne(watcher);
    watcher->deleteLater();
    if (answer.cancelled)
      return;
    dealWinnable_.insert_or_assign(dealt, answer.winnable);
    emit changed();
    emit dealAnswered();
  });
}

void HelpSession::callOffSearch() {
  if (cancel_)
    cancel_->store(true);
  cancel_.reset();
  // The flag cannot stop a search that has finished but whose handler is still waiting to run.
  // Raising the number does: a search started as 3 finds 4 here and leaves answer_ alone.
  ++searchNumber_;
  searching_ = false;
}

void HelpSession::searchTable() {
  callOffSearch();
  answer_.reset();
  if (!open_ || !showsCurrentRound()) {
    emit changed();
    return;
  }
  searching_ = true;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  // Read after callOffSearch has raised it, so it belongs to this search alone.
  const std::uint64_t number = searchNumber_;
  QFutureWatcher<HelpAnswer>* watcher = run(advisor_->searchOfTable(), cancel_);
  connect(watcher, &QFutureWatcher<HelpAnswer>::finished, this, [this, watcher, number] {
    const HelpAnswer answer = watcher->result();
    running_.removeOne(watcher);
    watcher->deleteLater();
    // A search for a position that is gone was called off; an answer it found before it
    // looked at the flag again is old.
    if (number == searchNumber_) {
      // Cleared only for the current number, as a newer search may be running when an old one
      // reports.
      searching_ = false;
      takeAnswer(answer);
    }
    emit searchEnded(answer.cancelled);
  });
  emit changed();
}

QFutureWatcher<HelpAnswer>* HelpSession::run(const HelpSearch& search,
                                             std::shared_ptr<std::atomic<bool>> cancel) {
  auto* watcher = new QFutureWatcher<HelpAnswer>(this);
  running_ << watcher;
  // The lambda owns copies of the search and of the flag's shared_ptr, so the flag stays alive
  // after callOffSearch drops cancel_.
  watcher->setFuture(
      QtConcurrent::run([search, cancel = std::move(cancel)] { return search(*cancel); }));
  return watcher;
}

void HelpSession::takeAnswer(const HelpAnswer& answer) {
  answer_ = answer;
  emit changed();
  const QString spoken = spokenAnswer();
  // tableChanged empties lastSpoken_, so the same words are said again after a move, while a
  // repeated search of an unchanged table stays quiet.
  if (spoken != lastSpoken_) {
    lastSpoken_ = spoken;
    emit spokenAnswerChanged(spoken);
  }
}

QString HelpSession::roundsText() const {
  QStringList lines;
  for (const FinishedRound& round : rounds_) {
    QString known = QStringLiteral("wird geprüft …");
    if (const std::optional<bool> winnable = dealWinnable(round.Deal))
      known = *winnable ? QStringLiteral("von Anfang an zu gewinnen")
                        : QStringLiteral("von Anfang an nicht zu gewinnen");
    // The last arg call fills %3 and %4 in one pass, so a percent sign in the end text is not
    // taken for a placeholder.
    lines << QStringLiteral("Runde %1: %2 Punkte, %3; %4")
                 .arg(round.Round)
                 .arg(round.Points)
                 .arg(advisor_->endText(round.How, round.Bonus), known);
  }
  return lines.isEmpty() ? QStringLiteral("Noch keine Runde beendet.")
                         : lines.join(QLatin1Char('\n'));
}

QString HelpSession::dealVerdictText() const {
  if (!currentDeal_)
    return {};
  if (const std::optional<bool> winnable = dealWinnable(*currentDeal_))
    return *winnable ? QStringLiteral("Von Anfang an zu gewinnen.")
                     : QStringLiteral("Von Anfang an nicht zu gewinnen.");
  return QStringLiteral("Von Anfang an: wird geprüft …");
}

QString HelpSession::verdictText() const {
  // An answer goes before the search notice; with neither, the text is empty.
  if (answer_)
    return answer_->winnable ? QStringLiteral("Diese Runde ist noch zu gewinnen.")
                             : QStringLiteral("Diese Runde ist nicht mehr zu gewinnen.");
  return searching_ ? QStringLiteral("Suche läuft …") : QString();
}

QString HelpSession::nextMoveText() const {
  if (!answer_ || answer_->nextMove.isEmpty())
    return {};
  return QStringLiteral("Nächster Zug: ") + answer_->nextMove;
}

QString HelpSession::spokenNextMoveText() const {
  if (!answer_ || answer_->spokenMove.isEmpty())
    return {};
  return QStringLiteral("Nächster Zug: ") + answer_->spokenMove;
}

QString HelpSession::solutionText() const {
  return answer_ ? answer_->line : QString();
}

QString HelpSession::dealLineText() const {
  return currentDeal_ ? advisor_->dealLine(*currentDeal_) : QString();
}

QString HelpSession::spokenAnswer() const {
  if (!answer_)
    return {};
  // A winnable table reads like "Diese Runde ist noch zu gewinnen. Nächster Zug: Pik Neun und
  // Kreuz Vier."; without a spoken move the verdict stands alone.
  QString spoken = verdictText();
  if (!answer_->spokenMove.isEmpty())
    spoken += QLatin1Char(' ') + spokenNextMoveText() + QLatin1Char('.');
  return spoken;
}
