// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "MainWindow.h"

#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "BestListDialog.h"
#include "DataFolder.h"
#include "FitToScreen.h"
#include "GameTable.h"
#include "HelpWindow.h"
#include "RulesTextEdit.h"
#include "ScoreFile.h"
#include "ScreenCentredMessageBox.h"
#include "TableAccessible.h"
#include "TableKeyboard.h"
#include "TimeFormat.h"
#include "WidgetParts.h"

namespace {

QString RulesTextOf(const GameInfo& game) {
  QStringList lines;
  for (const char* line : game.RulesText)
    lines << QString::fromUtf8(line);
  return lines.join(QLatin1Char('\n'));
}

// The clock as a screen reader says it; the label itself shows the bare time.
QString SpokenClock(const QString& shown) {
  return QStringLiteral("Spielzeit ") + shown;
}

}  // namespace

MainWindow::MainWindow(const GameInfo& game, RandomGenerator* random)
    : game_(game), random_(random ? random : &clockRandom_) {
  setObjectName(QStringLiteral("mainWindow"));
  InstallTableAccessibility();
  setWindowTitle(QString::fromUtf8(game_.Title));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(MainWindowSize);
  QFont font(UiFontFamily());
  font.setPixelSize(12);
  setFont(font);

  QWidget* background = MakePanel(this, "background", Qt::white, rect());
  QWidget* inner = MakePanel(background, "innerPanel", Qt::white, background->rect());
  QWidget* sidePanel = MakePanel(inner, "sidePanel", QColor(240, 240, 240),
                                 QRect(0, 0, SidePanelWidth, MainWindowSize.height()));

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

  rulesText_ = new RulesTextEdit(sidePanel);
  rulesText_->setObjectName(QStringLiteral("rulesText"));
  rulesText_->setGeometry(8, 96, 153, 193);
  rulesText_->setFrameShape(QFrame::NoFrame);
  rulesText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rulesText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rulesText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette rulesPalette = rulesText_->palette();
  rulesPalette.setColor(QPalette::Base, QColor(240, 240, 240));
  rulesText_->setPalette(rulesPalette);
  rulesText_->setPlainText(RulesTextOf(game_));
  // Tab leaves the text like every other control, so the keyboard reaches "Ziehen".
  rulesText_->setTabChangesFocus(true);
  rulesText_->setAccessibleName(QStringLiteral("Spielregeln"));

  bestListButton_ = MakeButton(sidePanel, "bestListButton", QStringLiteral("Bestenliste"),
                               QRect(16, 296, 137, 25));
  QLabel* playerNameLabel =
      MakeLabel(sidePanel, "playerNameLabel", QStringLiteral("Spielername"), QPoint(16, 336));

  playerNameEdit_ = new QLineEdit(sidePanel);
  playerNameEdit_->setObjectName(QStringLiteral("playerNameEdit"));
  playerNameEdit_->setGeometry(24, 358, 121, 22);
  // A screen reader names the field after its label.
  playerNameLabel->setBuddy(playerNameEdit_);

  table_ = game_.MakeTable(*random_, inner);
  table_->setObjectName(QString::fromUtf8(game_.TableName));
  table_->setGeometry(SidePanelWidth, 0, TableCanvasWidth, TableCanvasHeight);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->lower();
  sidePanel->raise();
  // F6 and the keys on the table, and the cards for a screen reader.
  reader_ = new TableReader(table_, new TableKeyboard(table_));
  // The status-bar command of a screen reader reads the clock with the points.
  reader_->setStatusBarExtra([this] { return clockLabel_->accessibleName(); });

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
  connect(bestListButton_, &QPushButton::clicked, this, [this] { showBestList(); });
  connect(playerNameEdit_, &QLineEdit::textChanged, this, &MainWindow::setPlayerName);

  flow_ =
      std::make_unique<RoundFlow>(game_.Points, table_->rules(), static_cast<RoundHost&>(*this));
  connect(table_, &GameTable::acted, flow_.get(), &RoundFlow::afterAction);
  // What a screen reader hears of the rounds; the round message and the best list that
  // follow are windows it reads itself.
  connect(flow_.get(), &RoundFlow::roundDealt, this, [this](DealKind kind) {
    if (kind != DealKind::FirstOfRun)
      reader_->say(QStringLiteral("Neue Karten gegeben"));
  });
  connect(flow_.get(), &RoundFlow::roundFinished, this,
          [this](std::int32_t round, RoundStanding how, std::int32_t points, std::int32_t bonus) {
            const QString end = table_->roundEndText(how, bonus);
            // Said with what comes next: the round message or the game's end.
            roundEndToSay_ = QStringLiteral("Runde %1 zu Ende%2: %3 Punkte")
                                 .arg(round)
                                 .arg(end.isEmpty() ? QString() : QStringLiteral(", ") + end)
                                 .arg(points);
          });
  connect(flow_.get(), &RoundFlow::gameFinished, this, [this](std::int32_t score) {
    reader_->sayNow(std::exchange(roundEndToSay_, {}));
    reader_->sayNow(QStringLiteral("Spiel zu Ende: %1 Punkte").arg(std::max(score, 0)));
  });
  // A window of its own, so the game window's controls and their Tab order stay as
  // they are; it lists the rounds from the first deal on, so it is there from the start.
  if (game_.MakeAdvisor) {
    help_ =
        new HelpWindow(this, table_, sidePanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
                       std::unique_ptr<RoundAdvisor>(game_.MakeAdvisor(*table_)));
    HelpSession& session = help_->session();
    connect(flow_.get(), &RoundFlow::roundDealt, &session, &HelpSession::roundDealt);
    connect(flow_.get(), &RoundFlow::roundFinished, &session, &HelpSession::roundFinished);
    connect(&session, &HelpSession::consentGiven, flow_.get(), &RoundFlow::keepOffBestList);
  }
  roundMessageHandler_ = [this](const QString& text) { showRoundMessageBox(text); };
  bestListHandler_ = [this](std::int32_t pendingScore) { return showBestListDialog(pendingScore); };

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
    case Qt::Key_F2:
      if (!help_)
        return false;
      if (event->type() == QEvent::KeyPress)
        help_->toggle();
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
  dataFolder_ = DataFolderUnder(dataHome);
  EnsureDataHome(dataHome);
  EnsureDataFolder(dataFolder_);
  playerNameEdit_->setText(playerName_);
  if (random_ == &clockRandom_)
    clockRandom_.seedFromClock();
  flow_->startFirstGame();
}

void MainWindow::setRoundMessageHandler(std::function<void(const QString& text)> handler) {
  roundMessageHandler_ = std::move(handler);
}

void MainWindow::setBestListHandler(std::function<bool(std::int32_t pendingScore)> handler) {
  bestListHandler_ = std::move(handler);
}

void MainWindow::tick() {
  flow_->tick();
  clockLabel_->setText(FormatElapsed(flow_->counters().ElapsedSeconds));
  clockLabel_->adjustSize();
  clockLabel_->setAccessibleName(SpokenClock(clockLabel_->text()));
}

void MainWindow::quit() {
  close();
}

void MainWindow::composeTable() {
  table_->compose(flow_->counters());
}

void MainWindow::startClock() {
  // A running clock keeps its period: the next tick may come sooner than a second.
  if (!clock_.isActive())
    clock_.start();
}

void MainWindow::stopClock() {
  clock_.stop();
}

void MainWindow::showRoundMessage(const QString& text) {
  roundMessageHandler_(text);
  roundEndToSay_.clear();
}

QString MainWindow::spokenRoundMessage(const QString& text) const {
  return roundEndToSay_.isEmpty() ? text : roundEndToSay_ + QStringLiteral(". ") + text;
}

bool MainWindow::showBestList(std::int32_t pendingScore) {
  return bestListHandler_(pendingScore);
}

bool MainWindow::showBestListDialog(std::int32_t pendingScore) {
  // A dialog of its own for each showing, so each showing reads the file afresh.
  BestListDialog dialog(
      {.Heading = QString::fromUtf8(game_.Title),
       .ScoreSection = QString::fromUtf8(game_.ScoreSection),
       .ScorePath = ScoreFilePath(dataFolder_, QString::fromUtf8(game_.ScoreFileName)),
       .PlayerName = playerName_,
       .PendingScore = pendingScore},
      this);
  // On a screen too small for it, shown shrunk like the window.
  const std::unique_ptr<QGraphicsView> shrunk = ShowShrunkIfTooLarge(dialog);
  dialog.exec();
  playerName_ = dialog.playerName();
  return dialog.listSaved();
}

void MainWindow::showRoundMessageBox(const QString& text) {
  ScreenCentredMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                              QMessageBox::Ok, this);
  box.setWindowModality(Qt::ApplicationModal);
  // How the round ended goes with the box's text, which a screen reader reads as the box
  // comes up: told just before it, Orca 48 dropped it for the box (the screen is as it was).
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setAccessibleName(spokenRoundMessage(text));
  box.exec();
}
