// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include "BestListDialog.h"
#include "DataFolder.h"
#include "GameTable.h"
#include "ScoreFile.h"
#include "ScreenCentredMessageBox.h"
#include "TableAccessible.h"
#include "TableKeyboard.h"
#include "TimeFormat.h"
#include "WidgetParts.h"

namespace {

// The clock as a screen reader says it; the label itself shows the bare time.
QString SpokenClock(const QString& shown) {
  return QStringLiteral("Spielzeit ") + shown;
}

}  // namespace

MainWindow::MainWindow(GameSettings settings, RandomGenerator* random)
    : settings_(std::move(settings)), random_(random ? random : &clockRandom_) {
  setObjectName(QStringLiteral("mainWindow"));
  InstallTableAccessibility();
  setWindowTitle(settings_.Title);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(1014, 610);
  QFont font(UiFontFamily());
  font.setPixelSize(12);
  setFont(font);

  QWidget* background = MakePanel(this, "background", Qt::white, rect());
  QWidget* inner = MakePanel(background, "innerPanel", Qt::white, background->rect());
  QWidget* sidePanel = MakePanel(inner, "sidePanel", QColor(240, 240, 240), QRect(0, 0, 169, 610));

  newGameButton_ =
      MakeButton(sidePanel, "newGameButton", QStringLiteral("Neues Spiel"), QRect(16, 24, 137, 25));

  clockLabel_ = MakeLabel(sidePanel, "clockLabel", QStringLiteral("00:00:00"), QPoint(48, 64));
  QFont clockFont = font;
  clockFont.setBold(true);
  clockLabel_->setFont(clockFont);
  QPalette navy = clockLabel_->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  clockLabel_->setPalette(navy);
  clockLabel_->adjustSize();
  clockLabel_->setAccessibleName(SpokenClock(clockLabel_->text()));

  rulesText_ = new QPlainTextEdit(sidePanel);
  rulesText_->setObjectName(QStringLiteral("rulesText"));
  rulesText_->setGeometry(8, 96, 153, 193);
  rulesText_->setFrameShape(QFrame::NoFrame);
  rulesText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rulesText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rulesText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette rulesPalette = rulesText_->palette();
  rulesPalette.setColor(QPalette::Base, QColor(240, 240, 240));
  rulesText_->setPalette(rulesPalette);
  rulesText_->setPlainText(settings_.RulesText.join(QLatin1Char('\n')));
  // Tab leaves the text like every other control, so the keyboard reaches "Ziehen".
  rulesText_->setTabChangesFocus(true);

  bestListButton_ = MakeButton(sidePanel, "bestListButton", QStringLiteral("Bestenliste"),
                               QRect(16, 296, 137, 25));
  QLabel* playerNameLabel =
      MakeLabel(sidePanel, "playerNameLabel", QStringLiteral("Spielername"), QPoint(16, 336));

  playerNameEdit_ = new QLineEdit(sidePanel);
  playerNameEdit_->setObjectName(QStringLiteral("playerNameEdit"));
  playerNameEdit_->setGeometry(24, 358, 121, 22);
  // A screen reader names the field after its label.
  playerNameLabel->setBuddy(playerNameEdit_);

  GameContext context{Counters, *this, *random_};
  table_ = settings_.MakeTable(context, inner);
  table_->setObjectName(settings_.TableName);
  table_->setGeometry(169, 0, 845, 610);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->lower();
  sidePanel->raise();
  // F6 and the keys on the table, and the cards for a screen reader.
  new TableReader(table_, new TableKeyboard(table_));

  for (QLabel* label : findChildren<QLabel*>())
    label->setFocusPolicy(Qt::NoFocus);
  QWidget::setTabOrder(newGameButton_, bestListButton_);
  QWidget::setTabOrder(bestListButton_, playerNameEdit_);
  QWidget::setTabOrder(playerNameEdit_, rulesText_);
  if (QWidget* extra = table_->extraControl()) {
    extra->raise();
    QWidget::setTabOrder(rulesText_, extra);
  }

  clock_.setObjectName(QStringLiteral("clock"));
  clock_.setInterval(1000);
  connect(&clock_, &QTimer::timeout, this, &MainWindow::tick);
  connect(newGameButton_, &QPushButton::clicked, this, [this] { newGame(); });
  connect(bestListButton_, &QPushButton::clicked, this, &MainWindow::showBestList);
  connect(playerNameEdit_, &QLineEdit::textChanged, this, &MainWindow::setPlayerName);

  roundMessage = [this](const QString& text) { showRoundMessageBox(text); };
  openBestList = [this] {
    // A dialog of its own for each showing, so each showing reads the file afresh.
    BestListDialog dialog(
        {GameTitle, ScoreFilePath(DataFolder, settings_.ScoreFileName), PlayerName, PendingScore},
        this);
    dialog.exec();
  };

  // The two window-wide keys are taken before any child sees them: Esc ends the program
  // and Enter does nothing, even in the rules text, which would otherwise take Enter
  // as a new line (a window shortcut loses to an editor's shortcut override).
  qApp->installEventFilter(this);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(PlaceInside(area.center() - rect().center(), FramedSize(this), area));
  }
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (PlainKeyFor(this, watched, event)) {
    case Qt::Key_Escape:
      if (event->type() == QEvent::KeyPress)
        quit();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    startFirstGame();
  }
}

void MainWindow::startFirstGame() {
  const QString dataHome = DataHome();
  DataFolder = DataFolderUnder(dataHome);
  EnsureDataHome(dataHome);
  EnsureDataFolder(DataFolder);
  playerNameEdit_->setText(PlayerName);
  GameTitle = settings_.Title;
  Counters.Round = 1;
  if (random_ == &clockRandom_)
    clockRandom_.seedFromClock();
  dealNextRound();
}

void MainWindow::newGame() {
  deal(true);
}

void MainWindow::dealNextRound() {
  deal(false);
}

void MainWindow::deal(bool newGame) {
  table_->deal();
  if (newGame) {
    Counters.Score = 0;
    Counters.Round = 1;
    table_->resetForNewGame();
  }
  Counters.ElapsedSeconds = 0;
  // A running clock keeps its period: the next tick may come sooner than a second.
  if (!clock_.isActive())
    clock_.start();
  refresh();
}

void MainWindow::tick() {
  Counters.ElapsedSeconds += 1;
  Counters.Score -= settings_.PointsPerSecond;
  clockLabel_->setText(FormatElapsed(Counters.ElapsedSeconds));
  clockLabel_->adjustSize();
  clockLabel_->setAccessibleName(SpokenClock(clockLabel_->text()));
}

void MainWindow::setPlayerName(const QString& name) {
  PlayerName = name;
}

void MainWindow::quit() {
  close();
}

void MainWindow::showBestList() {
  openBestList();
}

void MainWindow::refresh() {
  table_->refresh();
}

void MainWindow::stopClock() {
  clock_.stop();
}

void MainWindow::startNextRound(std::int32_t bonus) {
  if (endingRound_)
    return;
  {
    QScopedValueRollback<bool> guard(endingRound_, true);
    Counters.Round += 1;
    Counters.Score += bonus;
    roundMessage(QStringLiteral("Runde %1 starten").arg(Counters.Round));
    table_->afterRoundMessage();
  }
  dealNextRound();
}

void MainWindow::finishGame() {
  if (endingRound_)
    return;
  QScopedValueRollback<bool> guard(endingRound_, true);
  PendingScore = Counters.Score;
  Counters.Score = 0;
  if (PendingScore > 0) {
    showBestList();
    PendingScore = 0;
    Counters.Score = 0;
  }
}

void MainWindow::showRoundMessageBox(const QString& text) {
  ScreenCentredMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                              QMessageBox::Ok, this);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
