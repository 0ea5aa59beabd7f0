// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TBestenliste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "ErrorBox.h"
#include "Platform.h"
#include "ScoreFile.h"
#include "WidgetParts.h"

namespace {

constexpr int RowPitch = 16;
const QColor Navy(0, 0, 128);
const QColor Grey(240, 240, 240);

// Tab stops every 60 horizontal dialog units: 15 average character widths.
int TabStop(const QFontMetrics& metrics) {
  // A horizontal dialog unit is a quarter of the average character width, so 60 of them make 15
  // characters.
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
      // Integer division moves x to the next stop strictly beyond it, measured from the 2-pixel
      // margin. With a stop of 90, a part ending at 40 is followed by one at 90, and a part ending
      // exactly at 90 by one at 180.
      if (i > 0)
        x = opt.rect.left() + 2 + ((x - opt.rect.left() - 2) / stop + 1) * stop;
      painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
      x += metrics.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

  // Fixes the height whatever the font asks for, because the rank strip draws its numbers at the
  // same pitch.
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

}  // namespace

// Builds and connects the widgets, then loads the list through FormCreate; ranking the pending
// score waits for the first showEvent. The context holds references to the player name and the
// pending score, so both must outlive the dialog.
TBestenliste::TBestenliste(BestListContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
  setObjectName(QStringLiteral("Bestenliste"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(451, 441);
  move(705, 48);
  QFont font(UiFontFamily());
  font.setPixelSize(13);
  setFont(font);

  p1_ = MakePanel(this, "P1", Qt::white, QRect(0, 396, 451, 45));
  p1_->setFocusPolicy(Qt::ClickFocus);
  auto* d2 = MakeButton(p1_, "D2", QStringLiteral("Löschen"), QRect(16, 10, 97, 25));
  auto* d1 = MakeButton(p1_, "D1", QStringLiteral("Schließen"), QRect(136, 10, 97, 25));
  auto* d3 =
      MakeButton(p1_, "D3", QStringLiteral("Spielername übernehmen"), QRect(248, 10, 193, 25));

  QWidget* p2 = MakePanel(this, "P2", Qt::white, QRect(0, 0, 451, 396));
  auto* p4 = new QLabel(p2);
  p4->setObjectName(QStringLiteral("P4"));
  p4->setGeometry(0, 0, 451, 26);
  p4->setAlignment(Qt::AlignCenter);
  p4->setAutoFillBackground(true);
  QFont header = font;
  header.setPixelSize(16);
  header.setBold(true);
  header.setItalic(true);
  p4->setFont(header);
  QPalette headerPalette = p4->palette();
  headerPalette.setColor(QPalette::Window, Grey);
  headerPalette.setColor(QPalette::WindowText, Navy);
  p4->setPalette(headerPalette);

  QWidget* p3 = MakePanel(p2, "P3", Qt::white, QRect(0, 26, 30, 338));
  auto* strip = new RankStrip(p3);
  strip->setObjectName(QStringLiteral("Memo1"));
  strip->setGeometry(6, 0, 24, 338);
  QFont stripFont = font;
  stripFont.setBold(true);
  strip->setFont(stripFont);

  lb1_ = new QListWidget(p2);
  lb1_->setObjectName(QStringLiteral("LB1"));
  lb1_->setGeometry(30, 26, 421, 336);
  lb1_->setFrameShape(QFrame::NoFrame);
  lb1_->setUniformItemSizes(true);
  lb1_->setItemDelegate(new TabbedRowDelegate(lb1_));
  lb1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lb1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lb1_->setSelectionMode(QAbstractItemView::SingleSelection);

  QWidget* p5 = MakePanel(p2, "P5", Grey, QRect(0, 364, 451, 32));
  cb1_ = new QCheckBox(QStringLiteral("Bestwert"), p5);
  cb1_->setObjectName(QStringLiteral("CB1"));
  cb1_->setGeometry(16, 8, 97, 17);
  cb1_->setChecked(true);
  auto* l1 = new QLabel(QStringLiteral("Spielername"), p5);
  l1->setObjectName(QStringLiteral("L1"));
  l1->move(168, 8);
  l1->adjustSize();
  edit1_ = new QLineEdit(p5);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setGeometry(272, 4, 169, 24);

  QWidget::setTabOrder(d1, d2);
  QWidget::setTabOrder(d2, d3);
  QWidget::setTabOrder(d3, strip);
  QWidget::setTabOrder(strip, lb1_);
  QWidget::setTabOrder(lb1_, edit1_);
  QWidget::setTabOrder(edit1_, cb1_);

  // The context menu PM1; its keys are taken by the event filter below.
  auto* m2 = new QAction(QStringLiteral("Schließen"), this);
  m2->setObjectName(QStringLiteral("M2"));
  auto* m1 = new QAction(QStringLiteral("ende"), this);
  m1->setObjectName(QStringLiteral("M1"));
  for (QAction* action : {m2, m1})
    connect(action, &QAction::triggered, this, &TBestenliste::D1C);
  addActions({m2, m1});
  setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(d1, &QPushButton::clicked, this, &TBestenliste::D1C);
  connect(d2, &QPushButton::clicked, this, &TBestenliste::D2C);
  connect(d3, &QPushButton::clicked, this, &TBestenliste::D3C);
  connect(edit1_, &QLineEdit::textChanged, this, &TBestenliste::E1C);

  // Both must hold a callable before the dialog is used, because showEvent calls ReportError and
  // D2C calls ConfirmDelete without testing for an empty function.
  ConfirmDelete = [this] { return AskDelete(); };
  ReportError = [this](const QString& text) { ShowErrorBox(this, text); };

  // Enter and Esc close with saving wherever the focus is, the name field included; a
  // shortcut would lose Enter to the line edit and Esc to the dialog's own reject.
  qApp->installEventFilter(this);

  FormCreate();
  p4->setText(context_.GameTitle);
}

TBestenliste::~TBestenliste() {
  qApp->removeEventFilter(this);
}

// Sees the events of the whole application, so a hidden dialog lets everything pass. For a
// matching key it acts on the press alone but swallows the other event types too, so one press
// saves once and no widget gets the key.
bool TBestenliste::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible())
    return false;
  switch (PlainKeyFor(this, watched, event)) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->type() == QEvent::KeyPress)
        D1C();
      return true;
    default:
      return false;
  }
}

// Loads the stored list into both the list widget and the static arrays, where row i is rank i +
// 1. NewEntryIndex is static and is reset here, as it may still name a row of an earlier dialog.
void TBestenliste::FormCreate() {
  setWindowTitle(QStringLiteral("Bestenliste"));
  NewEntryIndex = -1;
  lb1_->clear();
  const BestList list = LoadBestList(context_.ScorePath, context_.GameTitle);
  for (qsizetype i = 0; i < list.Entries.size(); ++i) {
    const int rank = static_cast<int>(i) + 1;
    BestScores[rank] = list.Entries[i].Score;
    BestTexts[rank] = list.Entries[i].Text;
    lb1_->addItem(FormatBestRow(list.Entries[i].Score, list.Entries[i].Text));
  }
  if (!list.Ok()) {
    // The ranks the load could not read count as empty when a new score is ranked; their
    // stored rows are kept behind the list's rows and written back by the next save.
    for (int rank = static_cast<int>(list.Entries.size()) + 1; rank <= 20; ++rank) {
      BestScores[rank] = 0;
      BestTexts[rank].clear();
    }
    keptRows_ = list.KeptRows;
    loadError_ = list.Error;
  }
}

// A dialog can be shown more than once; activated_ keeps a second showing from inserting the same
// pending score again.
void TBestenliste::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_)
    return;
  activated_ = true;
  p1_->setFocus();
  // Reported as the dialog appears, so the box stands over it.
  if (!loadError_.isEmpty())
    ReportError(loadError_);
  FormActivate();
}

// Ranks the pending score, shifts the lower entries down and adds the row. A pending score of 0
// means there is nothing to rank, and the list is only shown.
void TBestenliste::FormActivate() {
  edit1_->setText(context_.PlayerName);
  const std::int32_t pending = context_.PendingScore;
  if (pending == 0)
    return;
  // Stops at the first score not greater than the new one, so a tie places the new entry above the
  // old. With 500, 300, 100 and a pending 300, r becomes 2; if all twenty are higher it ends at
  // 21.
  int r = 1;
  while (r <= 20 && BestScores[r] > pending)
    ++r;
  if (r <= 20) {
    // Copies from the bottom up, so each entry is read before it is overwritten; rank 20 moves to
    // 21.
    for (int k = 20; k >= r; --k) {
      BestScores[k + 1] = BestScores[k];
      BestTexts[k + 1] = BestTexts[k];
    }
  }
  const QString text = FormatShortDate(QDate::currentDate()) + u'\t' + context_.PlayerName;
  // With r at 21 this fills the spare place behind the list, and no row is added.
  BestScores[r] = pending;
  BestTexts[r] = text;
  if (r > 20)
    return;
  // After a failed load the list may be shorter than the new rank.
  const int row = std::min(r - 1, lb1_->count());
  lb1_->insertItem(row, FormatBestRow(pending, text));
  lb1_->setCurrentRow(row);
  NewEntryIndex = row;
}

// Reads the texts from the widget, not from BestScores and BestTexts, so D1C saves the rows as the
// list shows them.
QStringList TBestenliste::Rows() const {
  QStringList rows;
  for (int i = 0; i < lb1_->count(); ++i)
    rows << lb1_->item(i)->text();
  return rows;
}

// Saves and closes. PendingScore refers to the caller's variable, so clearing it stops a later
// dialog from ranking the same score again. The dialog closes even when the save fails, after the
// error has been reported.
void TBestenliste::D1C() {
  const QString error = SaveBestList(context_.ScorePath, context_.GameTitle, Rows(), keptRows_);
  context_.PendingScore = 0;
  if (!error.isEmpty())
    ReportError(error);
  accept();
}

bool TBestenliste::AskDelete() {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QStringLiteral("Wirklich löschen?"), QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

// Changes the widget and the arrays only; the file keeps its rows until D1C saves. With the box
// ticked rank 1 survives, otherwise the whole list is emptied.
void TBestenliste::D2C() {
  if (!ConfirmDelete())
    return;
  // The unread entries of a failed load go too: the player asked for a cleared list.
  keptRows_.clear();
  if (cb1_->isChecked()) {
    if (lb1_->count() <= 1)
      return;
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking from the
    // end leaves row 0 in place.
    while (lb1_->count() > 1)
      delete lb1_->takeItem(lb1_->count() - 1);
    for (int k = 2; k <= 20; ++k) {
      BestScores[k] = 0;
      BestTexts[k].clear();
    }
  } else {
    lb1_->clear();
    for (int k = 1; k <= 20; ++k) {
      BestScores[k] = 0;
      BestTexts[k].clear();
    }
  }
}

// Takes the name from the field and writes it into this showing's new entry, when there is one.
void TBestenliste::D3C() {
  context_.PlayerName = edit1_->text();
  // D2C may have removed the row since it was added, which leaves the index past the end.
  if (NewEntryIndex < 0 || NewEntryIndex >= lb1_->count())
    return;
  QString row = lb1_->item(NewEntryIndex)->text();
  // Cuts the row back to its last TAB, which drops the old name and keeps the columns before it: a
  // row ending in TAB and Anna ends in the TAB alone, ready for the new name.
  while (!row.isEmpty() && !row.endsWith(u'\t'))
    row.chop(1);
  row += context_.PlayerName;
  delete lb1_->takeItem(NewEntryIndex);
  lb1_->insertItem(NewEntryIndex, row);
  BestTexts[NewEntryIndex + 1] =
      FormatShortDate(QDate::currentDate()) + u'\t' + context_.PlayerName;
}

// Runs on each change of the field, so the caller's name is current even when the dialog closes
// without D3C.
void TBestenliste::E1C() {
  context_.PlayerName = edit1_->text();
}
