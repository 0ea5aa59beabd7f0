// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "BestListModel.h"
#include "SaveLock.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

// What the best list is shown with.
struct BestListContext {
  QString Heading;       // over the rows: the game's name
  QString ScoreSection;  // the list's section in the score file
  QString ScorePath;
  QString PlayerName;
  std::int32_t PendingScore = 0;  // 0: none
};

// The best-list dialog: loads the game's list when made, ranks PendingScore when shown,
// and stores the list only through its close command. The list itself is a
// BestListModel; the dialog shows it and turns clicks into calls. Once it is closed,
// listSaved() and playerName() say what the game keeps of it.
class BestListDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit BestListDialog(BestListContext context, QWidget* parent = nullptr);
  ~BestListDialog() override;

  // Tests replace these to answer without a modal loop.
  std::function<bool()> confirmDelete;
  std::function<void(const QString&)> reportError;
  // How long a save waits for another game's lock; tests shorten it.
  int lockWaitMilliseconds = SaveLock::kWaitMilliseconds;

  // "Schließen", Enter, Esc and the context menu: save, then close. A finished game's
  // score stays pending unless the save succeeds, so that the next showing offers it
  // again; so it does after the close box, which saves nothing.
  void saveAndClose();
  // "Löschen", after asking.
  void clearList();
  // "Spielername übernehmen".
  void applyPlayerName();
  void setPlayerName(const QString& name);

  const BestListModel& model() const { return model_; }
  // Whether the list was saved, with the pending score ranked if it made the list: the
  // game then has no score pending any more. After the close box, or when the save
  // failed, the score stays pending, so that the next showing offers it again.
  bool listSaved() const { return listSaved_; }
  // The name last typed or taken, for the next score.
  const QString& playerName() const { return context_.PlayerName; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadList();
  void rankPendingScore();
  void showRows();
  bool askDelete();
  // Between two looks at a lock another game holds: shows that the save waits and keeps
  // the dialog painting meanwhile.
  void waitForLock(int milliseconds);

  BestListContext context_;
  BestListModel model_;
  QWidget* buttonBar_ = nullptr;
  QWidget* optionBar_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QListWidget* rowList_ = nullptr;
  QCheckBox* keepBestCheck_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QString loadError_;
  bool activated_ = false;
  bool saving_ = false;
  bool listSaved_ = false;
};
