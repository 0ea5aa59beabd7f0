// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TForm1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include "DataFolder.h"
#include "GameTable.h"
#include "Platform.h"
#include "ScoreFile.h"
#include "TBestenliste.h"
#include "WidgetParts.h"

// Builds the window and the game's table; the first deal waits for FormShow. A null `random`
// selects the window's own clockRandom_, and FormShow recognises that choice by comparing the
// pointers.
TForm1::TForm1(GameSettings settings, RandomGenerator* random)
    : settings_(std::move(settings)), random_(random ? random : &clockRandom_) {
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(settings_.Title);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(1014, 610);
  QFont font(UiFontFamily());
  font.setPixelSize(12);
  setFont(font);

  QWidget* p6 = MakePanel(this, "P6", Qt::white, rect());
  QWidget* inner = MakePanel(p6, "InnerPanel", Qt::white, p6->rect());
  QWidget* p8 = MakePanel(inner, "P8", QColor(240, 240, 240), QRect(0, 0, 169, 610));

  b1_ = MakeButton(p8, "B1", QStringLiteral("Neues Spiel"), QRect(16, 24, 137, 25));

  label4_ = MakeLabel(p8, "Label4", QStringLiteral("00:00:00"), QPoint(48, 64));
  QFont clockFont = font;
  clockFont.setBold(true);
  label4_->setFont(clockFont);
  QPalette navy = label4_->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  label4_->setPalette(navy);
  label4_->adjustSize();

  memo1_ = new QPlainTextEdit(p8);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(8, 96, 153, 193);
  memo1_->setFrameShape(QFrame::NoFrame);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette memoPalette = memo1_->palette();
  memoPalette.setColor(QPalette::Base, QColor(240, 240, 240));
  memo1_->setPalette(memoPalette);
  memo1_->setPlainText(settings_.RulesText.join(QLatin1Char('\n')));

  d2_ = MakeButton(p8, "D2", QStringLiteral("Bestenliste"), QRect(16, 296, 137, 25));
  MakeLabel(p8, "Label3", QStringLiteral("Spielername"), QPoint(16, 336));

  e1_ = new QLineEdit(p8);
  e1_->setObjectName(QStringLiteral("E1"));
  e1_->setGeometry(24, 358, 121, 22);

  GameContext context{Counters, *this, *random_};
  table_ = settings_.MakeTable(context, inner);
  table_->setObjectName(settings_.PaintBoxName);
  table_->setGeometry(169, 0, 845, 610);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->lower();
  p8->raise();

  for (QLabel* label : findChildren<QLabel*>())
    label->setFocusPolicy(Qt::NoFocus);
  QWidget::setTabOrder(b1_, d2_);
  QWidget::setTabOrder(d2_, e1_);
  QWidget::setTabOrder(e1_, memo1_);
  if (QWidget* extra = table_->ExtraControl()) {
    extra->raise();
    QWidget::setTabOrder(memo1_, extra);
  }

  timer5_.setObjectName(QStringLiteral("Timer5"));
  timer5_.setInterval(1000);
  connect(&timer5_, &QTimer::timeout, this, &TForm1::Timer5Timer);
  connect(b1_, &QPushButton::clicked, this, [this] { B1Click(b1_); });
  connect(d2_, &QPushButton::clicked, this, &TForm1::D2Click);
  connect(e1_, &QLineEdit::textChanged, this, &TForm1::E1Change);

  RoundMessage = [this](const QString& text) { ShowRoundMessageBox(text); };
  // Path and title are read at each showing, because FormShow fills DataFolder and GameTitle only
  // after the constructor has run. PlayerName and PendingScore go in by reference, so the dialog
  // changes the window's own.
  BestListDialog = [this] {
    // A dialog of its own for each showing, so each showing reads the file afresh.
    TBestenliste dialog(
        {GameTitle, ScoreFilePath(DataFolder, settings_.ScoreFileName), PlayerName, PendingScore},
        this);
    dialog.exec();
  };

  // The two window-wide keys are taken before any child sees them: Esc ends the program
  // and Enter does nothing, even in the rules text, which would otherwise take Enter
  // as a new line (a window shortcut loses to an editor's shortcut override).
  qApp->installEventFilter(this);

  // Centres the window on the usable area: with 1920 by 1040 free at the origin, the centres (959,
  // 519) and (506, 304) put it at (453, 215).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
}

// S7C runs on the press only, while matching events of other types are swallowed too, so neither
// key reaches the focused child.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (PlainKeyFor(this, watched, event)) {
    case Qt::Key_Escape:
      if (event->type() == QEvent::KeyPress)
        S7C();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

// A window can be shown again after being hidden; shown_ keeps that from starting over with a new
// deal.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

// Sets what the first deal needs, round 1 and a seeded generator, before B1Click deals. A
// generator passed in is not seeded, so its sequence stays the caller's.
void TForm1::FormShow() {
  DataFolder = GetDataFolder();
  EnsureDataFolder(DataFolder);
  e1_->setText(PlayerName);
  GameTitle = settings_.Title;
  Counters.Round = 1;
  if (random_ == &clockRandom_)
    clockRandom_.SeedFromClock();
  B1Click(this);
}

// Starts a deal for three callers, told apart by `sender`: b1_ begins a new game and clears score
// and round, while FormShow's `this` and StartNextRound's null keep them.
void TForm1::B1Click(QObject* sender) {
  table_->Deal();
  if (sender == b1_) {
    Counters.Score = 0;
    Counters.Round = 1;
    table_->NewGameReset();
  }
  Counters.ElapsedSeconds = 0;
  // A running clock keeps its period: the next tick may come sooner than a second.
  if (!timer5_.isActive())
    timer5_.start();
  // Comes last, because the table's Repaint also runs CheckRoundEnd, which must see the finished
  // deal and the reset counters.
  Repaint();
}

void TForm1::Timer5Timer() {
  Counters.ElapsedSeconds += 1;
  Counters.Score -= settings_.PointsPerSecond;
  label4_->setText(FormatLongTime(Counters.ElapsedSeconds));
  label4_->adjustSize();
}

void TForm1::E1Change() {
  PlayerName = e1_->text();
}

void TForm1::D2Click() {
  ShowBestList();
}

void TForm1::S7C() {
  close();
}

void TForm1::ShowBestList() {
  BestListDialog();
}

void TForm1::Repaint() {
  table_->Repaint();
}

void TForm1::StopClock() {
  timer5_.stop();
}

// From round 1 with 120 points, a bonus of 50 gives round 2 with 170 points and the message "Runde
// 2 starten".
void TForm1::StartNextRound(std::int32_t bonus) {
  if (endingRound_)
    return;
  {
    QScopedValueRollback<bool> guard(endingRound_, true);
    Counters.Round += 1;
    Counters.Score += bonus;
    RoundMessage(QStringLiteral("Runde %1 starten").arg(Counters.Round));
    table_->AfterRoundMessage();
  }
  // Stands outside the guard's block, since B1Click repaints and may find the new deal already at
  // its end; with endingRound_ still set, that end would be ignored.
  B1Click(nullptr);
}

// Moves the score to PendingScore before the list opens, so ticks during the dialog change
// Counters.Score and not the result being ranked. Only a positive score opens the list.
void TForm1::FinishGame() {
  if (endingRound_)
    return;
  QScopedValueRollback<bool> guard(endingRound_, true);
  PendingScore = Counters.Score;
  Counters.Score = 0;
  if (PendingScore > 0) {
    ShowBestList();
    // The dialog can be closed without D1C, which would leave the score pending. Counters.Score is
    // cleared again because a running clock goes on taking points while the list is open.
    PendingScore = 0;
    Counters.Score = 0;
  }
}

void TForm1::ShowRoundMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, this);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
