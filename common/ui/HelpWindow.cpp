// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "HelpWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "GameTable.h"
#include "HelpPlacement.h"
#include "ScreenCentredMessageBox.h"
#include "WidgetParts.h"

namespace {

constexpr int WindowWidth = 360;

// The focus policy has to be set after this call: choosing the interaction flags makes QLabel set
// its own policy, so the constructor makes its labels Tab stops later.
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

// A widget of no size with the Notification role: a screen reader says its name each
// time it is shown. Orca 43 speaks that, and nothing else that Qt 6.4 sends of a window
// without the focus.
constexpr const char* AnnouncerName = "helpAnnouncer";

// Qt may ask a factory about a widget under its base class names too, so "QWidget" alone would
// match widgets of other kinds; the object name singles out the announcer. Null leaves the object
// to Qt's other factories.
QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(AnnouncerName))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  return nullptr;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* gameWindow, GameTable* table, QList<QWidget*> keepClear,
                       std::unique_ptr<RoundAdvisor> advisor)
    : QWidget(gameWindow, Qt::Window),
      gameWindow_(gameWindow),
      table_(table),
      keepClear_(std::move(keepClear)),
      session_(std::move(advisor)),
      // Green and just outside the keyboard's focus frame, so both can show at once.
      mark_(new CardRing(table, QStringLiteral("moveMark"), 13, QColor(0, 176, 64))) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Lösbar?"));
  // Closing only hides the window, so the session and its list of finished rounds are still there
  // at the next F2.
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

  // The finished rounds and the verdicts are Tab stops of this window, so that a screen
  // reader reaches each; the move is spoken in the table's card names.
  for (QLabel* text : {roundsText_, dealVerdict_, verdict_, nextMove_})
    text->setFocusPolicy(Qt::TabFocus);
  // A local static is initialised once per process, so the factory is installed once however many
  // help windows are made.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(AnnouncerAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  announcer_ = new QWidget(this);
  announcer_->setObjectName(QLatin1String(AnnouncerName));
  announcer_->setGeometry(0, 0, 0, 0);
  announcer_->setFocusPolicy(Qt::NoFocus);
  announcer_->hide();

  connect(table_, &GameTable::composedAnew, &session_, &HelpSession::tableChanged);
  connect(&session_, &HelpSession::spokenAnswerChanged, this, &HelpWindow::announce);
  connect(&session_, &HelpSession::changed, this, &HelpWindow::showSession);
  // The filter sits on the application because it needs events of other objects: the moves of the
  // game's window, and keys that go to whichever child has the focus.
  qApp->installEventFilter(this);
  showSession();
}

HelpWindow::~HelpWindow() {
  // Taken off before the members are destroyed, since the filter can still hide the window and so
  // reach session_.
  qApp->removeEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window stays where it is beside the game window when that moves or changes size.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
      watched == gameOnScreen()) {
    // This moves the help window, not the watched one, so it does not set itself off again. The
    // event goes on to the game's window, which still has to handle it.
    placeBesideGame();
    return false;
  }
  // F2 and Esc close the window; the game window's own keys stay with it.
  const int key = PlainKeyFor(this, watched, event);
  if (key != Qt::Key_F2 && key != Qt::Key_Escape)
    return false;
  // Only the press hides the window. Other events reported for these two keys are swallowed
  // without effect, so nothing else acts on the same stroke.
  if (event->type() == QEvent::KeyPress)
    hide();
  return true;
}

void HelpWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // F2, Esc and the title bar's close button all end in a hide event, so the session is closed
  // here and not at each of them.
  session_.close();
}

void HelpWindow::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  // Placed before it is shown, so it does not appear elsewhere first. It is shown before the
  // session opens because announce() and the mark on the table do nothing while the window is
  // hidden.
  placeBesideGame();
  show();
  session_.open();
  if (!session_.consented() && !session_.gameOver() && askConsent()) {
    session_.consent();
    // Taller now by the part about the round in play.
    placeBesideGame();
  }
  // Comes after the question, so consent just given already counts. After a "Nein" the window
  // stays open and no consent is recorded.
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
  // Enter, Esc and closing the box all count as "Nein"; only choosing "Ja" returns true.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

QWidget* HelpWindow::gameOnScreen() const {
  // Shown shrunk, the game window lies in a graphics view, which is the window on the
  // screen.
  if (const QGraphicsProxyWidget* proxy = gameWindow_->graphicsProxyWidget()) {
    if (proxy->scene() && !proxy->scene()->views().isEmpty())
      return proxy->scene()->views().constFirst()->window();
  }
  return gameWindow_;
}

// `part` must lie inside the game window, as mapTo() requires. For a shrunk game the rectangle
// goes from the game to the scene, through the view's scale to its viewport, then to the screen:
// in a view showing the scene at half size from its corner, a control at (16, 24) lands at (8, 12)
// of the viewport.
QRect HelpWindow::onScreen(const QWidget* part) const {
  const QRect inGame(part->mapTo(gameWindow_, QPoint(0, 0)), part->size());
  if (const QGraphicsProxyWidget* proxy = gameWindow_->graphicsProxyWidget()) {
    if (proxy->scene() && !proxy->scene()->views().isEmpty()) {
      const QGraphicsView* view = proxy->scene()->views().constFirst();
      const QRect inView = view->mapFromScene(proxy->mapRectToScene(QRectF(inGame))).boundingRect();
      return inView.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
    }
  }
  return inGame.translated(gameWindow_->mapToGlobal(QPoint(0, 0)));
}

void HelpWindow::placeBesideGame() {
  adjustSize();
  // Content that needs 380 pixels gives a height of 420; content that needs 500 keeps its 500.
  resize(WindowWidth, std::max(height(), 420));
  const QWidget* game = gameOnScreen();
  const QSize size = FramedSize(this);
  // The player's offset counts from the game's frame: with the game at (100, 50) and an offset of
  // (700, 20) the window goes to (800, 70), then is kept inside the screen's free area.
  QPoint place = game->frameGeometry().topLeft() + playerOffset_.value_or(QPoint());
  if (const QScreen* screen = game->screen()) {
    const QRect area = screen->availableGeometry();
    if (playerOffset_) {
      place = PlaceInside(place, size, area);
    } else {
      QList<QRect> keepClear;
      for (const QWidget* control : keepClear_) {
        if (control->isVisible())
          keepClear << onScreen(control);
      }
      place = HelpWindowPlace(size, game->frameGeometry(), onScreen(table_), keepClear, area);
    }
  }
  // Noted before the move, because moveEvent() compares against it and would otherwise take this
  // move for the player's.
  placedAt_ = place;
  move(place);
}

void HelpWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A place the window did not choose itself is the player's, kept for the session.
  if (isVisible() && pos() != placedAt_)
    playerOffset_ = pos() - gameOnScreen()->frameGeometry().topLeft();
}

void HelpWindow::announce(const QString& text) {
  if (!isVisible() || text.isEmpty())
    return;
  // The name is set before the announcer is shown, since showing it is what makes a screen reader
  // say it.
  announcer_->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(this, text);
  QAccessible::updateAccessibility(&event);
#else
  // Hidden first, because showing a widget that is already visible does nothing and a second text
  // would stay unspoken.
  announcer_->hide();
  announcer_->show();
#endif
}

void HelpWindow::showSession() {
  roundsText_->setText(session_.roundsText());
  const bool shown = session_.showsCurrentRound();
  currentPart_->setVisible(shown);
  // Hidden before the early returns, so none of them leaves the mark on a move that no longer
  // holds.
  mark_->hide();
  if (!shown)
    return;
  // Rewritten only when it differs, so an update does not drop a selection the player is copying.
  // The cursor at 0 shows a long line from its beginning.
  if (dealLine_->text() != session_.dealLineText()) {
    dealLine_->setText(session_.dealLineText());
    dealLine_->setCursorPosition(0);
  }
  dealVerdict_->setText(session_.dealVerdictText());
  verdict_->setText(session_.verdictText());
  nextMove_->setText(session_.nextMoveText());
  nextMove_->setAccessibleName(session_.spokenNextMoveText());
  if (line_->toPlainText() != session_.solutionText())
    line_->setPlainText(session_.solutionText());
  const std::optional<HelpAnswer>& answer = session_.answer();
  if (!answer || !isVisible())
    return;
  // The place is looked up by its Id in the table's current list; if it is not there, nothing is
  // marked.
  for (const TableSpot& spot : table_->spots()) {
    if (spot.Id == answer->nextSpot) {
      mark_->placeAround(spot.Rect);
      mark_->show();
      mark_->raise();
    }
  }
}
