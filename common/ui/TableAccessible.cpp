// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TableAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

#include "GameTable.h"
#include "TableKeyboard.h"

namespace {

// One card or pile of the table, the status line under it, or the list of the cards
// that lie under others.
class SpotInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SpotInterface(TableReader* reader, int id) : reader_(reader), id_(id) {}

  bool isValid() const override {
    return reader_ && (ownInterface() || reader_->indexOf(id_) >= 0);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return reader_ ? reader_->table()->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    if (!reader_)
      return nullptr;
    // The status line is the window's status bar and the covered cards a list of their
    // own, so the table's count and each card's position there are the frame's stops'.
    if (ownInterface())
      return QAccessible::queryAccessibleInterface(reader_->table()->window());
    if (spot().Covered)
      return reader_->interfaceFor(TableReader::CoveredListId);
    return QAccessible::queryAccessibleInterface(reader_->table());
  }
  QAccessibleInterface* child(int index) const override {
    if (id_ != TableReader::CoveredListId || !reader_)
      return nullptr;
    const QList<int> ids = reader_->idsOf(true);
    return index >= 0 && index < ids.size() ? reader_->interfaceFor(ids[index]) : nullptr;
  }
  int childCount() const override {
    return id_ == TableReader::CoveredListId && reader_ ? int(reader_->idsOf(true).size()) : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (id_ != TableReader::CoveredListId || !reader_)
      return -1;
    const QList<int> ids = reader_->idsOf(true);
    for (qsizetype i = 0; i < ids.size(); ++i) {
      if (reader_->interfaceFor(ids[i]) == child)
        return int(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid())
      return {};
    if (t != QAccessible::Name)
      return {};
    if (id_ == TableReader::StatusLineId)
      return reader_->statusBarText();
    if (id_ == TableReader::CoveredListId)
      return QStringLiteral("Karten darunter");
    // The name carries what the card's look shows beyond its face, as it is read again
    // on coming back to it or asking where the focus is.
    const TableSpot s = spot();
    if (s.Selected)
      return s.Name + QStringLiteral(", ausgewählt");
    if (s.Covered && s.Value != 0)
      return s.Name + QStringLiteral(", bedeckt");
    return s.Name;
  }

  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid())
      return {};
    const GameTable* table = reader_->table();
    QRect local;
    if (id_ == TableReader::StatusLineId) {
      // The status line's band at the foot of the table.
      local = QRect(0, table->height() - 70, table->width(), 40);
    } else if (id_ == TableReader::CoveredListId) {
      local = table->rect();
    } else {
      local = spot().Rect;
    }
    return QRect(table->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::Role role() const override {
    switch (id_) {
      case TableReader::StatusLineId:
        return QAccessible::StatusBar;
      case TableReader::CoveredListId:
        return QAccessible::List;
      default:
        return QAccessible::ListItem;
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (ownInterface()) {
      state.readOnly = true;
      return state;
    }
    const TableSpot s = spot();
    state.focusable = s.Pressable;
    state.selectable = s.Pressable;
    state.selected = s.Selected;
    state.disabled = s.Covered;
    state.focused = s.Id == reader_->keyboard()->focusedSpot() && reader_->table()->hasFocus();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && !ownInterface())
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    if (!isValid() || ownInterface() || !spot().Pressable)
      return {};
    return {pressAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || ownInterface() || !spot().Pressable)
      return;
    if (name == setFocusAction() || name == pressAction()) {
      reader_->table()->setFocus(Qt::OtherFocusReason);
      reader_->keyboard()->focusSpot(id_);
    }
    if (name == pressAction())
      reader_->table()->pressSpot(id_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }

 private:
  TableSpot spot() const { return reader_->spotOf(id_); }
  // The status line or the list of covered cards, which are no places of the table.
  bool ownInterface() const {
    return id_ == TableReader::StatusLineId || id_ == TableReader::CoveredListId;
  }

  QPointer<TableReader> reader_;
  int id_;
};

// What an action did, as a notification that a screen reader speaks when it shows. Each
// text is an object of its own, so a reader that reads it late still finds its text.
class NoticeInterface final : public QAccessibleInterface {
 public:
  NoticeInterface(TableReader* reader, QString text) : reader_(reader), text_(std::move(text)) {}

  bool isValid() const override { return !reader_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return reader_ ? reader_->table()->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return reader_ ? QAccessible::queryAccessibleInterface(reader_->table()->window()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? text_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<TableReader> reader_;
  QString text_;
};

// The table: a list of its cards and piles.
class TableInterface final : public QAccessibleWidget {
 public:
  explicit TableInterface(QWidget* table)
      : QAccessibleWidget(table, QAccessible::List, QStringLiteral("Kartentisch")) {}

  TableReader* reader() const {
    return widget()->findChild<TableReader*>(QString(), Qt::FindDirectChildrenOnly);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return QStringLiteral("Kartentisch");
    return QAccessibleWidget::text(t);
  }

  int childCount() const override {
    const TableReader* r = reader();
    return r ? int(r->idsOf(false).size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    TableReader* r = reader();
    if (!r)
      return nullptr;
    const QList<int> ids = r->idsOf(false);
    return index >= 0 && index < ids.size() ? r->interfaceFor(ids[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
      if (this->child(i) == child)
        return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    TableReader* r = reader();
    if (!r)
      return nullptr;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const QList<TableSpot> spots = r->table()->spots();
    // Later spots lie over earlier ones.
    for (qsizetype i = spots.size() - 1; i >= 0; --i) {
      if (spots[i].Rect.contains(local))
        return spots[i].Covered ? nullptr : r->interfaceFor(spots[i].Id);
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    TableReader* r = reader();
    if (!r || !widget()->hasFocus() || r->indexOf(r->keyboard()->focusedSpot()) < 0)
      return nullptr;
    return r->interfaceFor(r->keyboard()->focusedSpot());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Not a Tab stop, but F6 gives it the focus.
    state.focusable = true;
    return state;
  }
};

// The main window: a frame named after the game, with the table's status line as its
// last child, where a screen reader's status-bar command looks for it.
class WindowInterface final : public QAccessibleWidget {
 public:
  explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  TableReader* reader() const { return widget()->findChild<TableReader*>(); }

  // The window's widgets, the status bar, then what the last action did, if anything.
  QList<QAccessibleInterface*> ownChildren() const {
    QList<QAccessibleInterface*> extra;
    if (TableReader* r = reader()) {
      extra << r->interfaceFor(TableReader::StatusLineId);
      if (!r->idsOf(true).isEmpty())
        extra << r->interfaceFor(TableReader::CoveredListId);
      if (QAccessibleInterface* notice = r->lastNotice())
        extra << notice;
    }
    return extra;
  }
  int childCount() const override {
    return QAccessibleWidget::childCount() + int(ownChildren().size());
  }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
      return QAccessibleWidget::child(index);
    const QList<QAccessibleInterface*> extra = ownChildren();
    return index - widgets < extra.size() ? extra[index - widgets] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const qsizetype at = ownChildren().indexOf(child);
    if (at >= 0)
      return QAccessibleWidget::childCount() + int(at);
    return QAccessibleWidget::indexOfChild(child);
  }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget)
    return nullptr;
  if (className == QLatin1String("GameTable"))
    return new TableInterface(widget);
  // A plain widget as top-level would be a filler; desktops and screen readers look for
  // a frame named after the program.
  if (className == QLatin1String("MainWindow") && widget->isWindow())
    return new WindowInterface(widget);
  return nullptr;
}

void Send(QAccessibleInterface* iface, QAccessible::Event type) {
  QAccessibleEvent event(iface, type);
  QAccessible::updateAccessibility(&event);
}

// A place that goes, or that leaves the list of covered cards or joins it: to a reader
// it is a child that goes from one list, and then one that comes to the other.
bool Leaves(const SpotChange& change) {
  return change.Before && (!change.After || change.After->Covered != change.Before->Covered);
}
bool Arrives(const SpotChange& change) {
  return change.After && (!change.Before || change.Before->Covered != change.After->Covered);
}

QAccessible::State StatesOf(const TableSpot& spot) {
  QAccessible::State state;
  state.selected = spot.Selected;
  state.disabled = spot.Covered;
  state.focusable = spot.Pressable;
  state.selectable = spot.Pressable;
  return state;
}

}  // namespace

TableReader::TableReader(GameTable* table, TableKeyboard* keyboard)
    : QObject(table), table_(table), keyboard_(keyboard) {
  setObjectName(QStringLiteral("tableReader"));
  // The places as they lie now, so that the table tells the first deal as a change.
  table_->spots();
  status_ = table_->statusText();
  connect(table_, &GameTable::spotsChanging, this, &TableReader::spotsLeaving);
  connect(table_, &GameTable::spotsChanged, this, &TableReader::spotsChanged);
  connect(table_, &GameTable::composedAnew, this, &TableReader::readStatusLine);
  connect(table_, &GameTable::actionDescribed, this, &TableReader::say);
  connect(keyboard_, &TableKeyboard::focusMoved, this, &TableReader::focusMoved);
  connect(keyboard_, &TableKeyboard::stepBlocked, this,
          [this] { say(QStringLiteral("keine Karte in dieser Richtung")); });
}

QString TableReader::statusBarText() const {
  const QString extra = statusExtra_ ? statusExtra_() : QString();
  return extra.isEmpty() ? status_ : status_ + QStringLiteral(", ") + extra;
}

void TableReader::say(const QString& text) {
  if (text.isEmpty())
    return;
  toSay_ << text;
  postTelling();
}

void TableReader::sayNow(const QString& text) {
  if (!text.isEmpty())
    toSay_ << text;
  tell();
}

void TableReader::postTelling() {
  if (tellingPosted_)
    return;
  tellingPosted_ = true;
  // Queued behind the action's own work (composition, the frame's move, Qt's focus
  // events) and ahead of a round's end, which the round flow queues later.
  QMetaObject::invokeMethod(this, &TableReader::tell, Qt::QueuedConnection);
}

void TableReader::tell() {
  tellingPosted_ = false;
  if (focusPending_) {
    focusPending_ = false;
    sendFocus();
  }
  if (toSay_.isEmpty())
    return;
  QString text = toSay_.join(QStringLiteral(". "));
  toSay_.clear();
  // A new pass or round shows only in the status line: it is said with the action.
  const QString round = status_.section(QStringLiteral(" / "), 1);
  if (round != saidRound_) {
    saidRound_ = round;
    text += QStringLiteral(". ") + status_;
  }
  speak(text);
}

void TableReader::speak(const QString& text) {
  emit said(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  const int focused = keyboard_->focusedSpot();
  const bool onCard = table_->hasFocus() && indexOf(focused) >= 0;
  QAccessibleAnnouncementEvent event(
      onCard ? interfaceFor(focused) : QAccessible::queryAccessibleInterface(table_), text);
  QAccessible::updateAccessibility(&event);
#else
  // No announcement event before Qt 6.8; a notification that shows is spoken by Orca
  // whatever holds the focus. The last few stay, for a reader that reads them late.
  constexpr qsizetype KeptNotices = 8;
  auto* notice = new NoticeInterface(this, text);
  QAccessible::registerAccessibleInterface(notice);
  notices_ << notice;
  while (notices_.size() > KeptNotices)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(notices_.takeFirst()));
  Send(notice, QAccessible::ObjectShow);
#endif
}

TableReader::~TableReader() {
  for (QAccessibleInterface* iface : std::as_const(interfaces_))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  for (QAccessibleInterface* iface : std::as_const(notices_))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

QAccessibleInterface* TableReader::lastNotice() const {
  return notices_.isEmpty() ? nullptr : notices_.last();
}

QList<int> TableReader::idsOf(bool covered) const {
  QList<int> ids;
  for (const TableSpot& spot : table_->spots()) {
    if (spot.Covered == covered)
      ids << spot.Id;
  }
  return ids;
}

int TableReader::indexOf(int id) const {
  const QList<TableSpot> spots = table_->spots();
  for (qsizetype i = 0; i < spots.size(); ++i) {
    if (spots[i].Id == id)
      return int(i);
  }
  return -1;
}

TableSpot TableReader::spotOf(int id) const {
  return table_->spots().at(indexOf(id));
}

QAccessibleInterface* TableReader::interfaceFor(int id) {
  QAccessibleInterface*& iface = interfaces_[id];
  if (!iface) {
    iface = new SpotInterface(this, id);
    QAccessible::registerAccessibleInterface(iface);
  }
  return iface;
}

void TableReader::forget(int id) {
  if (QAccessibleInterface* iface = interfaces_.take(id))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Sent whether or not a reader listens: Qt drops them at once when none does, and a reader
// that starts later asks for the whole table anyway.
void TableReader::spotsLeaving(const QList<SpotChange>& changes) {
  // Announced while they are still children, with their old parent.
  for (const SpotChange& change : changes) {
    if (Leaves(change) && interfaces_.contains(change.Id))
      Send(interfaces_[change.Id], QAccessible::ObjectDestroyed);
  }
}

void TableReader::spotsChanged(const QList<SpotChange>& changes) {
  qsizetype coveredBefore = idsOf(true).size();
  for (const SpotChange& change : changes) {
    coveredBefore += (change.Before && change.Before->Covered ? 1 : 0) -
                     (change.After && change.After->Covered ? 1 : 0);
    if (Leaves(change))
      forget(change.Id);
  }
  for (const SpotChange& change : changes) {
    if (!change.After)
      continue;
    if (Arrives(change)) {
      Send(interfaceFor(change.Id), QAccessible::ObjectCreated);
      continue;
    }
    if (change.Before->Name != change.After->Name)
      Send(interfaceFor(change.Id), QAccessible::NameChanged);
    const QAccessible::State wasState = StatesOf(*change.Before),
                             nowState = StatesOf(*change.After);
    QAccessible::State changed;
    changed.selected = wasState.selected != nowState.selected;
    changed.disabled = wasState.disabled != nowState.disabled;
    changed.focusable = wasState.focusable != nowState.focusable;
    changed.selectable = wasState.selectable != nowState.selectable;
    if (changed.selected || changed.disabled || changed.focusable || changed.selectable) {
      QAccessibleStateChangeEvent event(interfaceFor(change.Id), changed);
      QAccessible::updateAccessibility(&event);
    }
  }
  // The list of covered cards is a child of the window while it holds any.
  const bool covered = !idsOf(true).isEmpty();
  if (coveredBefore > 0 && !covered) {
    Send(interfaceFor(CoveredListId), QAccessible::ObjectDestroyed);
    forget(CoveredListId);
  } else if (coveredBefore == 0 && covered) {
    Send(interfaceFor(CoveredListId), QAccessible::ObjectCreated);
  }
}

void TableReader::readStatusLine() {
  const QString status = table_->statusText();
  // The first composition shows the first deal: its round is no news.
  if (saidRound_.isEmpty())
    saidRound_ = status.section(QStringLiteral(" / "), 1);
  if (status != status_) {
    status_ = status;
    Send(interfaceFor(StatusLineId), QAccessible::NameChanged);
  }
}

void TableReader::focusMoved(int id) {
  Q_UNUSED(id);
  // Qt sends the table's own focus event after the key or the closing window that moved
  // the focus; the card's comes after it, or the screen reader stays on the table.
  focusPending_ = true;
  postTelling();
}

void TableReader::sendFocus() {
  const int id = table_->hasFocus() ? keyboard_->focusedSpot() : -1;
  QAccessible::State focusedChange;
  focusedChange.focused = true;
  if (lastFocus_ != id && indexOf(lastFocus_) >= 0) {
    QAccessibleStateChangeEvent event(interfaceFor(lastFocus_), focusedChange);
    QAccessible::updateAccessibility(&event);
  }
  lastFocus_ = id;
  if (indexOf(id) < 0)
    return;
  Send(interfaceFor(id), QAccessible::Focus);
  QAccessibleStateChangeEvent event(interfaceFor(id), focusedChange);
  QAccessible::updateAccessibility(&event);
}

void InstallTableAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeInterface);
    return true;
  }();
  Q_UNUSED(installed);
}
