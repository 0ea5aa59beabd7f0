// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "BestListModel.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QWidget;

// What the best list reads from and writes back to the running game.
struct BestListContext {
  QString GameTitle;
  QString ScorePath;
  QString& PlayerName;
  std::int32_t& PendingScore;
};

// The best-list dialog: loads the game's list when made, ranks PendingScore when shown,
// and stores the list only through its close command. The list itself is a
// BestListModel; the dialog shows it and turns clicks into calls.
class BestListDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit BestListDialog(BestListContext context, QWidget* parent = nullptr);
  ~BestListDialog() override;

  // Tests replace these to answer without a modal loop.
  std::function<bool()> confirmDelete;
  std::function<void(const QString&)> reportError;

  // "Schließen", Enter, Esc and the context menu: save, then close.
  void saveAndClose();
  // "Löschen", after asking.
  void clearList();
  // "Spielername übernehmen".
  void applyPlayerName();
  void setPlayerName(const QString& name);

  const BestListModel& model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadList();
  void rankPendingScore();
  void showRows();
  bool askDelete();

  BestListContext context_;
  BestListModel model_;
  QWidget* buttonBar_ = nullptr;
  QListWidget* rowList_ = nullptr;
  QCheckBox* keepBestCheck_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QString loadError_;
  bool activated_ = false;
};
