// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the modal box that the next blocking call opens, from inside the box's own
// event loop. A box that never comes, or one that the answer leaves open, fails the test
// when the call returns (QVERIFY_ANSWERED) instead of hanging it until CTest's time-out:
// a box left open is closed here.
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget* modal)> answer)
      : answer_(std::move(answer)), before_(QApplication::activeModalWidget()) {
    waited_.start();
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start();
  }

  bool ok() const { return failure_.isEmpty(); }
  QString failure() const { return failure_; }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before_) {
      // Nothing can come any more: whatever blocks is not the box we wait for.
      if (waited_.elapsed() > 10000) {
        poll_.stop();
        failure_ = QStringLiteral("no modal box within 10 s");
      }
      return;
    }
    poll_.stop();
    failure_.clear();
    QPointer<QWidget> box = modal;
    answer_(modal);
    if (box && box->isVisible()) {
      failure_ = QStringLiteral("the answer left the modal box open");
      if (auto* dialog = qobject_cast<QDialog*>(box.data()))
        dialog->reject();
      else
        box->close();
    }
  }

  std::function<void(QWidget*)> answer_;
  QWidget* before_;
  QTimer poll_;
  QElapsedTimer waited_;
  QString failure_ = QStringLiteral("no modal box came");
};

#define QVERIFY_ANSWERED(answer) QVERIFY2((answer).ok(), qPrintable((answer).failure()))
