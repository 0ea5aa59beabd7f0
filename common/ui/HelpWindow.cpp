// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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

HelpWindow::HelpWindow(QWidget* gameWindow, GameTable* table, std::unique_ptr<RoundAdvisor> advisor)
    : QWidget(gameWindow, Qt::Window),
      gameWindow_(gameWindow),
      table_(table),
      session_(std::move(advisor)),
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

  connect(table_, &GameTable::composedAnew, &session_, &HelpSession::tableChanged);
  connect(&session_, &HelpSession::changed, this, &HelpWindow::showSession);
  qApp->installEventFilter(this);
  showSession();
}

HelpWindow::~HelpWindow() {
  qApp->removeEventFilter(this);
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
  session_.close();
}

void HelpWindow::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  placeBesideGame();
  show();
  session_.open();
  if (!session_.consented() && !session_.gameOver() && askConsent())
    session_.consent();
  session_.searchTable();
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

void HelpWindow::showSession() {
  roundsText_->setText(session_.roundsText());
  const bool shown = session_.showsCurrentRound();
  currentPart_->setVisible(shown);
  mark_->hide();
  if (!shown)
    return;
  if (dealLine_->text() != session_.dealLineText()) {
    dealLine_->setText(session_.dealLineText());
    dealLine_->setCursorPosition(0);
  }
  dealVerdict_->setText(session_.dealVerdictText());
  verdict_->setText(session_.verdictText());
  nextMove_->setText(session_.nextMoveText());
  if (line_->toPlainText() != session_.solutionText())
    line_->setPlainText(session_.solutionText());
  const std::optional<HelpAnswer>& answer = session_.answer();
  if (!answer || !isVisible())
    return;
  for (const TableSpot& spot : table_->spots()) {
    if (spot.Id == answer->nextSpot) {
      mark_->placeAround(spot.Rect);
      mark_->show();
      mark_->raise();
    }
  }
}
