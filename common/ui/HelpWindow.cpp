// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "HelpWindow.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "GameTable.h"
#include "ScreenCentredMessageBox.h"
#include "WidgetParts.h"

namespace {

constexpr int WindowWidth = 360;
constexpr int GapToGame = 8;

QLabel* MakeText(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel* MakeHeading(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* gameWindow, GameTable* table, RoundFlow& flow,
                       RoundAdvisor* advisor)
    : QWidget(gameWindow, Qt::Window),
      gameWindow_(gameWindow),
      table_(table),
      flow_(flow),
      advisor_(advisor),
      // Green and just outside the keyboard's focus frame, so both can show at once.
      mark_(new CardRing(table, QStringLiteral("moveMark"), 13, QColor(0, 176, 64))) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Lösbar?"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedWidth(WindowWidth);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeHeading(this, QStringLiteral("Bisherige Runden")));
  roundsText_ = MakeText(this, "roundsText");
  layout->addWidget(roundsText_);

  currentPart_ = new QWidget(this);
  currentPart_->setObjectName(QStringLiteral("currentRound"));
  auto* current = new QVBoxLayout(currentPart_);
  current->setContentsMargins(0, 8, 0, 0);
  current->addWidget(MakeHeading(currentPart_, QStringLiteral("Diese Runde")));
  dealVerdict_ = MakeText(currentPart_, "dealVerdict");
  verdict_ = MakeText(currentPart_, "verdict");
  nextMove_ = MakeText(currentPart_, "nextMove");
  current->addWidget(dealVerdict_);
  current->addWidget(verdict_);
  current->addWidget(nextMove_);
  current->addWidget(new QLabel(QStringLiteral("Lösungsweg:"), currentPart_));
  line_ = new QPlainTextEdit(currentPart_);
  line_->setObjectName(QStringLiteral("solutionLine"));
  line_->setReadOnly(true);
  line_->setFixedHeight(90);
  current->addWidget(line_);
  auto* dealLabel =
      new QLabel(QStringLiteral("Kartenverteilung (für --solve und --deal):"), currentPart_);
  current->addWidget(dealLabel);
  dealLine_ = new QLineEdit(currentPart_);
  dealLine_->setObjectName(QStringLiteral("dealLine"));
  dealLine_->setReadOnly(true);
  dealLabel->setBuddy(dealLine_);
  current->addWidget(dealLine_);
  layout->addWidget(currentPart_);
  currentPart_->hide();
  layout->addStretch(1);

  connect(&flow_, &RoundFlow::roundDealt, this, &HelpWindow::roundDealt);
  connect(&flow_, &RoundFlow::roundFinished, this, &HelpWindow::roundFinished);
  connect(table_, &GameTable::composedAnew, this, [this] {
    if (isVisible())
      searchTable();
  });
  qApp->installEventFilter(this);
  showRounds();
}

HelpWindow::~HelpWindow() {
  qApp->removeEventFilter(this);
  closing_->store(true);
  if (cancel_)
    cancel_->store(true);
  // Called off, each ends at its next look at the flag.
  for (QFutureWatcher<HelpAnswer>* search : running_)
    search->waitForFinished();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // F2 and Esc close the window; the game window's own keys stay with it.
  const int key = PlainKeyFor(this, watched, event);
  if (key != Qt::Key_F2 && key != Qt::Key_Escape)
    return false;
  if (event->type() == QEvent::KeyPress)
    hide();
  return true;
}

void HelpWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  callOffSearch();
  mark_->hide();
}

void HelpWindow::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  placeBesideGame();
  show();
  showRounds();
  if (!consented_ && !gameOver_ && askConsent()) {
    consented_ = true;
    flow_.keepOffBestList();
  }
  showCurrentRound();
  searchTable();
}

bool HelpWindow::askConsent() {
  ScreenCentredMessageBox box(
      QMessageBox::Question, QGuiApplication::applicationDisplayName(),
      QStringLiteral("Ein Spiel, das mit der Hilfe gespielt wird, kommt nicht in die "
                     "Bestenliste.\n\nHilfe für dieses Spiel öffnen?"),
      QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void HelpWindow::placeBesideGame() {
  adjustSize();
  const QRect game = gameWindow_->frameGeometry();
  const QSize size(WindowWidth, std::max(height(), 420));
  resize(size);
  QPoint wanted(game.right() + 1 + GapToGame, game.top());
  if (const QScreen* screen = gameWindow_->screen()) {
    const QRect area = screen->availableGeometry();
    // Left of the game where the right side has no room.
    if (wanted.x() + FramedSize(this).width() > area.right() + 1)
      wanted.setX(game.left() - GapToGame - FramedSize(this).width());
    wanted = PlaceInside(wanted, FramedSize(this), area);
  }
  move(wanted);
}

void HelpWindow::roundDealt(DealKind kind) {
  if (kind == DealKind::NewGame) {
    rounds_.clear();
    consented_ = false;
    gameOver_ = false;
  } else if (kind == DealKind::FirstOfRun) {
    gameOver_ = false;
  }
  currentDeal_ = advisor_->dealLineNow();
  showRounds();
  showCurrentRound();
}

void HelpWindow::roundFinished(std::int32_t round, RoundStanding how, std::int32_t points,
                               std::int32_t bonus) {
  // Play after a finished game ends it again; the game's rounds are listed already.
  if (gameOver_)
    return;
  rounds_.append({round, how, points, bonus, currentDeal_});
  if (round >= 3)
    gameOver_ = true;
  showRounds();
  showCurrentRound();
}

void HelpWindow::showRounds() {
  QStringList lines;
  for (const FinishedRound& round : rounds_) {
    QString answer = QStringLiteral("wird geprüft …");
    if (const auto known = dealWinnable_.find(round.DealLine); known != dealWinnable_.end())
      answer = *known ? QStringLiteral("von Anfang an zu gewinnen")
                      : QStringLiteral("von Anfang an nicht zu gewinnen");
    else if (isVisible())
      askAboutDeal(round.DealLine);
    lines << QStringLiteral("Runde %1: %2 Punkte, %3; %4")
                 .arg(round.Round)
                 .arg(round.Points)
                 .arg(advisor_->endText(round.How, round.Bonus), answer);
  }
  roundsText_->setText(lines.isEmpty() ? QStringLiteral("Noch keine Runde beendet.")
                                       : lines.join(QLatin1Char('\n')));
}

void HelpWindow::showCurrentRound() {
  const bool shown = consented_ && !gameOver_;
  currentPart_->setVisible(shown);
  if (!shown) {
    mark_->hide();
    return;
  }
  dealLine_->setText(currentDeal_);
  dealLine_->setCursorPosition(0);
  if (const auto known = dealWinnable_.find(currentDeal_); known != dealWinnable_.end()) {
    dealVerdict_->setText(*known ? QStringLiteral("Von Anfang an zu gewinnen.")
                                 : QStringLiteral("Von Anfang an nicht zu gewinnen."));
  } else {
    dealVerdict_->setText(QStringLiteral("Von Anfang an: wird geprüft …"));
    if (isVisible())
      askAboutDeal(currentDeal_);
  }
}

void HelpWindow::askAboutDeal(const QString& line) {
  if (line.isEmpty() || dealsAsked_.contains(line))
    return;
  dealsAsked_ << line;
  const HelpSearch search = advisor_->searchOfDeal(line);
  auto* watcher = new QFutureWatcher<HelpAnswer>(this);
  connect(watcher, &QFutureWatcher<HelpAnswer>::finished, this, [this, watcher, line] {
    const HelpAnswer answer = watcher->result();
    running_.removeOne(watcher);
    watcher->deleteLater();
    if (answer.cancelled)
      return;
    dealWinnable_.insert(line, answer.winnable);
    showRounds();
    showCurrentRound();
    emit dealAnswered();
  });
  const QFuture<HelpAnswer> future =
      QtConcurrent::run([search, closing = closing_] { return search(*closing); });
  running_ << watcher;
  watcher->setFuture(future);
}

void HelpWindow::callOffSearch() {
  if (cancel_)
    cancel_->store(true);
  cancel_.reset();
  ++generation_;
  searching_ = false;
}

void HelpWindow::searchTable() {
  callOffSearch();
  mark_->hide();
  if (!isVisible() || !consented_ || gameOver_)
    return;
  searching_ = true;
  verdict_->setText(QStringLiteral("Suche läuft …"));
  nextMove_->clear();
  line_->clear();
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const int generation = generation_;
  const HelpSearch search = advisor_->searchOfTable();
  auto* watcher = new QFutureWatcher<HelpAnswer>(this);
  connect(watcher, &QFutureWatcher<HelpAnswer>::finished, this, [this, watcher, generation] {
    const HelpAnswer answer = watcher->result();
    running_.removeOne(watcher);
    watcher->deleteLater();
    // A search for a position that is gone was called off; an answer it found before it
    // looked at the flag again is old.
    if (generation != generation_) {
      emit searchEnded(answer.cancelled);
      return;
    }
    searching_ = false;
    showAnswer(answer);
    emit searchEnded(answer.cancelled);
  });
  const QFuture<HelpAnswer> future =
      QtConcurrent::run([search, cancel = cancel_] { return search(*cancel); });
  running_ << watcher;
  watcher->setFuture(future);
}

void HelpWindow::showAnswer(const HelpAnswer& answer) {
  verdict_->setText(answer.winnable ? QStringLiteral("Diese Runde ist noch zu gewinnen.")
                                    : QStringLiteral("Diese Runde ist nicht mehr zu gewinnen."));
  nextMove_->setText(
      answer.nextMove.isEmpty() ? QString() : QStringLiteral("Nächster Zug: ") + answer.nextMove);
  line_->setPlainText(answer.line);
  mark_->hide();
  for (const TableSpot& spot : table_->spots()) {
    if (spot.Id == answer.nextSpot) {
      mark_->placeAround(spot.Rect);
      mark_->show();
      mark_->raise();
    }
  }
}
