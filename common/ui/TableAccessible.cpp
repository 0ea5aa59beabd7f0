// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TableAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "GameTable.h"
#include "TableKeyboard.h"

namespace {

// One card or pile of the table, or the status line under it.
class SpotInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SpotInterface(TableReader* reader, int id) : reader_(reader), id_(id) {}

  bool isValid() const override {
    return reader_ && (id_ == TableReader::StatusLineId || reader_->indexOf(id_) >= 0);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return reader_ ? reader_->table()->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return reader_ ? QAccessible::queryAccessibleInterface(reader_->table()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name)
      return {};
    if (id_ == TableReader::StatusLineId)
      return reader_->statusText();
    return spot().Name;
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
    } else {
      local = spot().Rect;
    }
    return QRect(table->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::Role role() const override {
    return id_ == TableReader::StatusLineId ? QAccessible::StaticText : QAccessible::ListItem;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (id_ == TableReader::StatusLineId) {
      state.readOnly = true;
      return state;
    }
    const TableSpot& s = spot();
    state.focusable = s.Pressable;
    state.selectable = s.Pressable;
    state.selected = s.Selected;
    state.disabled = s.Covered;
    state.focused = s.Id == reader_->keyboard()->focusedSpot() && reader_->table()->hasFocus();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && id_ != TableReader::StatusLineId)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    if (!isValid() || !spot().Pressable)
      return {};
    return {pressAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !spot().Pressable)
      return;
    if (name == setFocusAction() || name == pressAction()) {
      reader_->table()->setFocus(Qt::OtherFocusReason);
      reader_->keyboard()->focusSpot(id_);
    }
    if (name == pressAction())
      reader_->table()->pressSpot(spot());
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }

 private:
  const TableSpot& spot() const { return reader_->spots()[reader_->indexOf(id_)]; }

  QPointer<TableReader> reader_;
  int id_;
};

// The table: a list of its cards and piles, then the status line.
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
    return r ? int(r->spots().size()) + 1 : 0;
  }
  QAccessibleInterface* child(int index) const override {
    TableReader* r = reader();
    if (!r || index < 0 || index > r->spots().size())
      return nullptr;
    if (index == r->spots().size())
      return r->interfaceFor(TableReader::StatusLineId);
    return r->interfaceFor(r->spots()[index].Id);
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
    // Later spots lie over earlier ones.
    for (qsizetype i = r->spots().size() - 1; i >= 0; --i) {
      if (r->spots()[i].Rect.contains(local))
        return r->interfaceFor(r->spots()[i].Id);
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

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget)
    return nullptr;
  if (className == QLatin1String("GameTable"))
    return new TableInterface(widget);
  // A plain widget as top-level would be a filler; desktops and screen readers look for
  // a frame named after the program.
  if (className == QLatin1String("MainWindow") && widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

void Send(QAccessibleInterface* iface, QAccessible::Event type) {
  QAccessibleEvent event(iface, type);
  QAccessible::updateAccessibility(&event);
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
  spots_ = table_->spots();
  status_ = table_->statusText();
  connect(table_, &GameTable::composedAnew, this, &TableReader::tableChanged);
  connect(keyboard_, &TableKeyboard::focusMoved, this, &TableReader::focusMoved);
}

TableReader::~TableReader() {
  for (QAccessibleInterface* iface : std::as_const(interfaces_))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

int TableReader::indexOf(int id) const {
  for (qsizetype i = 0; i < spots_.size(); ++i) {
    if (spots_[i].Id == id)
      return int(i);
  }
  return -1;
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

void TableReader::tableChanged() {
  const QList<TableSpot> next = table_->spots();
  const QString status = table_->statusText();
  // Sent whether or not a reader listens: Qt drops them at once when none does, and a
  // reader that starts later asks for the whole table anyway.
  auto find = [](const QList<TableSpot>& list, int id) -> const TableSpot* {
    for (const TableSpot& spot : list) {
      if (spot.Id == id)
        return &spot;
    }
    return nullptr;
  };

  // Gone cards are announced while they are still children, then dropped.
  QList<int> gone;
  for (const TableSpot& spot : std::as_const(spots_)) {
    if (!find(next, spot.Id)) {
      gone << spot.Id;
      if (interfaces_.contains(spot.Id))
        Send(interfaces_[spot.Id], QAccessible::ObjectDestroyed);
    }
  }
  const QList<TableSpot> before = std::exchange(spots_, next);
  for (const int id : std::as_const(gone))
    forget(id);

  {
    for (const TableSpot& spot : std::as_const(spots_)) {
      const TableSpot* old = find(before, spot.Id);
      if (!old) {
        Send(interfaceFor(spot.Id), QAccessible::ObjectCreated);
        continue;
      }
      if (old->Name != spot.Name)
        Send(interfaceFor(spot.Id), QAccessible::NameChanged);
      const QAccessible::State wasState = StatesOf(*old), nowState = StatesOf(spot);
      QAccessible::State changed;
      changed.selected = wasState.selected != nowState.selected;
      changed.disabled = wasState.disabled != nowState.disabled;
      changed.focusable = wasState.focusable != nowState.focusable;
      changed.selectable = wasState.selectable != nowState.selectable;
      if (changed.selected || changed.disabled || changed.focusable || changed.selectable) {
        QAccessibleStateChangeEvent event(interfaceFor(spot.Id), changed);
        QAccessible::updateAccessibility(&event);
      }
    }
  }
  if (status != status_) {
    status_ = status;
    Send(interfaceFor(StatusLineId), QAccessible::NameChanged);
  }
}

void TableReader::focusMoved(int id) {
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
