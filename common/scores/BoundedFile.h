// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QByteArray>
#include <QString>

// Reading a whole file that must be small: only a regular file of at most a given size is
// read, and nothing at the path (a FIFO, a device, a file that never ends) can make the
// reader wait or take all the memory there is.
class BoundedFile {
 public:
  enum class State {
    Missing,     // nothing at the path
    Unreadable,  // no regular file, or reading it failed
    TooLarge,    // a regular file of more than the limit
    Read,        // `bytes` holds the file
  };

  static State read(const QString& path, qsizetype limit, QByteArray& bytes);
};
