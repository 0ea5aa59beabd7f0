// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "BestListDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

#include "ErrorBox.h"
#include "ScoreFile.h"
#include "ScreenCentredMessageBox.h"
#include "TimeFormat.h"
#include "WidgetParts.h"

namespace {

constexpr int RowPitch = 16;
const QColor Navy(0, 0, 128);
const QColor Grey(240, 240, 240);

// Tab stops every 60 horizontal dialog units: 15 average character widths.
int TabStop(const QFontMetrics& metrics) {
  return 15 * metrics.averageCharWidth();
}

// A list widget shows TABs as nothing; the rows' score, date and name stand in columns.
class TabbedRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    if (selected)
      painter->fillRect(opt.rect, opt.palette.highlight());
    painter->setPen(selected ? opt.palette.highlightedText().color() : opt.palette.text().color());
    painter->setFont(opt.font);
    const QFontMetrics metrics(opt.font);
    const int stop = TabStop(metrics);
    int x = opt.rect.left() + 2;
    const QStringList parts = index.data().toString().split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0)
        x = opt.rect.left() + 2 + ((x - opt.rect.left() - 2) / stop + 1) * stop;
      painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
      x += metrics.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowPitch};
  }
};

// The blue strip of rank numbers beside the list, on the list's row pitch.
class RankStrip final : public QWidget {
 public:
  explicit RankStrip(QWidget* parent) : QWidget(parent) {
    for (int rank = 1; rank <= 20; ++rank)
      Lines << QStringLiteral("%1").arg(rank, 2);
    setFocusPolicy(Qt::StrongFocus);
  }
  QStringList Lines;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 255));
    painter.setPen(Qt::white);
    painter.setFont(font());
    for (int i = 0; i < Lines.size(); ++i)
      painter.drawText(QRect(0, i * RowPitch, width() - 2, RowPitch),
                       Qt::AlignRight | Qt::AlignVCenter, Lines[i]);
  }
};

// A row as a screen reader speaks it: "Platz 1: 250 Punkte, 15.12.2026, Anna" rather
// than the TAB-separated text the file and the painter use.
// The entry a new one pushed off the end shows below the ranks; it has no rank.
QString SpokenRow(int rank, const BestEntry& entry) {
  QStringList words{QStringLiteral("%1 Punkte").arg(entry.Score)};
  if (!entry.Date.trimmed().isEmpty())
    words << entry.Date.trimmed();
  if (entry.Name && !entry.Name->trimmed().isEmpty())
    words << entry.Name->trimmed();
  const QString place = rank <= kBestListSize ? QStringLiteral("Platz %1: ").arg(rank)
                                              : QStringLiteral("Aus der Liste gefallen: ");
  return place + words.join(QStringLiteral(", "));
}

}  // namespace

BestListDialog::BestListDialog(BestListContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
  setObjectName(QStringLiteral("bestListDialog"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(451, 441);
  // Its fixed place, unless that would put the buttons off a small screen.
  const QWidget* owner = parent ? parent->window() : this;
  if (const QScreen* screen = owner->screen())
    move(PlaceInside(QPoint(705, 48), FramedSize(this), screen->availableGeometry()));
  else
    move(705, 48);
  QFont font(UiFontFamily());
  font.setPixelSize(13);
  setFont(font);

  buttonBar_ = MakePanel(this, "buttonBar", Qt::white, QRect(0, 396, 451, 45));
  buttonBar_->setFocusPolicy(Qt::ClickFocus);
  auto* deleteButton =
      MakeButton(buttonBar_, "deleteButton", QStringLiteral("Löschen"), QRect(16, 10, 97, 25));
  auto* closeButton =
      MakeButton(buttonBar_, "closeButton", QStringLiteral("Schließen"), QRect(136, 10, 97, 25));
  auto* applyNameButton =
      MakeButton(buttonBar_, "applyNameButton", QStringLiteral("Spielername übernehmen"),
                 QRect(248, 10, 193, 25));

  QWidget* listArea = MakePanel(this, "listArea", Qt::white, QRect(0, 0, 451, 396));
  auto* titleLabel = titleLabel_ = new QLabel(listArea);
  titleLabel->setObjectName(QStringLiteral("titleLabel"));
  titleLabel->setGeometry(0, 0, 451, 26);
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setAutoFillBackground(true);
  QFont header = font;
  header.setPixelSize(16);
  header.setBold(true);
  header.setItalic(true);
  titleLabel->setFont(header);
  QPalette headerPalette = titleLabel->palette();
  headerPalette.setColor(QPalette::Window, Grey);
  headerPalette.setColor(QPalette::WindowText, Navy);
  titleLabel->setPalette(headerPalette);

  QWidget* rankStripPanel = MakePanel(listArea, "rankStripPanel", Qt::white, QRect(0, 26, 30, 338));
  auto* strip = new RankStrip(rankStripPanel);
  strip->setObjectName(QStringLiteral("rankStrip"));
  strip->setGeometry(6, 0, 24, 338);
  QFont stripFont = font;
  stripFont.setBold(true);
  strip->setFont(stripFont);
  // A Tab stop of its own, so a screen reader has something to say there.
  strip->setAccessibleName(QStringLiteral("Plätze 1 bis 20"));

  rowList_ = new QListWidget(listArea);
  rowList_->setObjectName(QStringLiteral("rowList"));
  rowList_->setGeometry(30, 26, 421, 336);
  rowList_->setFrameShape(QFrame::NoFrame);
  rowList_->setUniformItemSizes(true);
  rowList_->setItemDelegate(new TabbedRowDelegate(rowList_));
  rowList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowList_->setSelectionMode(QAbstractItemView::SingleSelection);

  QWidget* optionBar = optionBar_ = MakePanel(listArea, "optionBar", Grey, QRect(0, 364, 451, 32));
  keepBestCheck_ = new QCheckBox(QStringLiteral("Bestwert"), optionBar);
  keepBestCheck_->setObjectName(QStringLiteral("keepBestCheck"));
  keepBestCheck_->setGeometry(16, 8, 97, 17);
  keepBestCheck_->setChecked(true);
  auto* nameLabel = new QLabel(QStringLiteral("Spielername"), optionBar);
  nameLabel->setObjectName(QStringLiteral("nameLabel"));
  nameLabel->move(168, 8);
  nameLabel->adjustSize();
  nameEdit_ = new QLineEdit(optionBar);
  nameEdit_->setObjectName(QStringLiteral("nameEdit"));
  nameEdit_->setGeometry(272, 4, 169, 24);
  // A screen reader names the field after its label, and the list after the dialog.
  nameLabel->setBuddy(nameEdit_);
  rowList_->setAccessibleName(QStringLiteral("Bestenliste"));

  QWidget::setTabOrder(closeButton, deleteButton);
  QWidget::setTabOrder(deleteButton, applyNameButton);
  QWidget::setTabOrder(applyNameButton, strip);
  QWidget::setTabOrder(strip, rowList_);
  QWidget::setTabOrder(rowList_, nameEdit_);
  QWidget::setTabOrder(nameEdit_, keepBestCheck_);

  // The context menu. Its shortcuts are there for the menu to show them: the event filter
  // below takes both keys first, so the actions never fire from the keyboard.
  auto* closeAction = new QAction(QStringLiteral("Schließen"), this);
  closeAction->setObjectName(QStringLiteral("closeAction"));
  closeAction->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
  auto* quitAction = new QAction(QStringLiteral("ende"), this);
  quitAction->setObjectName(QStringLiteral("quitAction"));
  quitAction->setShortcut(Qt::Key_Escape);
  for (QAction* action : {closeAction, quitAction})
    connect(action, &QAction::triggered, this, &BestListDialog::saveAndClose);
  addActions({closeAction, quitAction});
  setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(closeButton, &QPushButton::clicked, this, &BestListDialog::saveAndClose);
  connect(deleteButton, &QPushButton::clicked, this, &BestListDialog::clearList);
  connect(applyNameButton, &QPushButton::clicked, this, &BestListDialog::applyPlayerName);
  connect(nameEdit_, &QLineEdit::textChanged, this, &BestListDialog::setPlayerName);

  confirmDelete = [this] { return askDelete(); };
  reportError = [this](const QString& text) { ShowErrorBox(this, text); };

  // Enter and Esc close with saving wherever the focus is, the name field included; a
  // shortcut would lose Enter to the line edit and Esc to the dialog's own reject.
  qApp->installEventFilter(this);

  loadList();
  titleLabel->setText(context_.Heading);
}

BestListDialog::~BestListDialog() {
  qApp->removeEventFilter(this);
}

bool BestListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible())
    return false;
  switch (PlainKeyFor(this, watched, event)) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->type() == QEvent::KeyPress)
        saveAndClose();
      else
        event->accept();  // an accepted override keeps the menu's shortcuts from firing
      return true;
    default:
      return false;
  }
}

void BestListDialog::loadList() {
  setWindowTitle(QStringLiteral("Bestenliste"));
  const BestList list = LoadBestList(context_.ScorePath, context_.ScoreSection);
  model_ = BestListModel(list);
  loadError_ = list.Error;
  showRows();
}

void BestListDialog::showRows() {
  rowList_->clear();
  // Each row as the file stores it; the row painter sets its TABs in columns. A screen
  // reader gets the same row in words.
  const QList<BestEntry>& rows = model_.rows();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    rowList_->addItem(FormatBestRow(rows[i]));
    rowList_->item(int(i))->setData(Qt::AccessibleTextRole, SpokenRow(int(i) + 1, rows[i]));
  }
  const int row = model_.newEntryIndex();
  if (row >= 0 && row < rowList_->count())
    rowList_->setCurrentRow(row);
  // The button bar holds the focus when the dialog opens, so a screen reader says there
  // where the new entry went.
  buttonBar_->setAccessibleName(row >= 0 && row < rows.size() ? QStringLiteral("Neuer Eintrag: ") +
                                                                    SpokenRow(row + 1, rows[row])
                                                              : QString());
}

void BestListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_)
    return;
  activated_ = true;
  buttonBar_->setFocus();
  // Reported as the dialog appears, so the box stands over it.
  if (!loadError_.isEmpty())
    reportError(loadError_);
  rankPendingScore();
}

void BestListDialog::rankPendingScore() {
  nameEdit_->setText(context_.PlayerName);
  if (context_.PendingScore == 0)
    return;
  if (model_.rankPendingScore(context_.PendingScore, FormatListDate(QDate::currentDate()),
                              context_.PlayerName) >= 0)
    showRows();
}

void BestListDialog::saveAndClose() {
  // Enter, Esc and the close box still reach the dialog while a save waits for a lock.
  if (saving_)
    return;
  QString error;
  {
    QScopedValueRollback<bool> saving(saving_, true);
    error = model_.save(
        context_.ScorePath, context_.ScoreSection,
        [this](int milliseconds) { waitForLock(milliseconds); }, lockWaitMilliseconds);
  }
  listSaved_ = error.isEmpty();
  if (!listSaved_)
    reportError(error);
  accept();
}

void BestListDialog::waitForLock(int milliseconds) {
  if (buttonBar_->isEnabled()) {
    titleLabel_->setText(QStringLiteral("Wartet auf ein anderes Spiel …"));
    buttonBar_->setEnabled(false);
    optionBar_->setEnabled(false);
    rowList_->setEnabled(false);
    setCursor(Qt::WaitCursor);
  }
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void BestListDialog::closeEvent(QCloseEvent* event) {
  if (saving_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool BestListDialog::askDelete() {
  ScreenCentredMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                              QStringLiteral("Wirklich löschen?"), QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void BestListDialog::clearList() {
  if (!confirmDelete())
    return;
  model_.clear(keepBestCheck_->isChecked());
  showRows();
}

void BestListDialog::applyPlayerName() {
  context_.PlayerName = nameEdit_->text();
  model_.renameNewEntry(context_.PlayerName);
  showRows();
}

void BestListDialog::setPlayerName(const QString& name) {
  context_.PlayerName = name;
}
