// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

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
// and stores the list only through its close command.
class TBestenliste final : public QDialog {
  Q_OBJECT

 public:
  explicit TBestenliste(BestListContext context, QWidget* parent = nullptr);
  ~TBestenliste() override;

  // Indexed by rank; 21 takes the entry an insertion pushes off the end. They outlive
  // each dialog and are reloaded by the next one.
  static inline std::array<std::int32_t, 43> BestScores{};
  static inline std::array<QString, 43> BestTexts{};
  // The list row of this showing's new entry, or -1.
  static inline std::int32_t NewEntryIndex = -1;

  // Tests replace these to answer without a modal loop.
  std::function<bool()> ConfirmDelete;
  std::function<void(const QString&)> ReportError;

  void D1C();
  void D2C();
  void D3C();
  void E1C();

  QStringList Rows() const;
  // Stored rows of the ranks that a failed load could not read; saved behind the list.
  const QStringList& KeptRows() const { return keptRows_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormActivate();
  bool AskDelete();

  BestListContext context_;
  QWidget* p1_ = nullptr;
  QListWidget* lb1_ = nullptr;
  QCheckBox* cb1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QStringList keptRows_;
  QString loadError_;
  bool activated_ = false;
};
