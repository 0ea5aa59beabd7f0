// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>
#include <functional>

// The lock beside a score file that a running game holds while it reads and rewrites the
// file, so that two copies of a game saving at once both keep their entries.
//
// The holder keeps an flock() on the lock file. The system drops it when the holder ends
// in whatever way, so a lock file that nobody holds is a leftover (of a kill, or empty
// because the kill came before its text was written) and is taken over at once. The
// file's text names the holder (process id, program, host) for a person who finds it.
//
// Whatever sits at the lock's name and cannot be our lock (a folder, a symbolic link,
// a FIFO, a file we may not write) is never waited for: it is reported, since only the
// player can remove it.
class SaveLock {
 public:
  enum class Result {
    Taken,    // the lock is ours until unlock() or the end of this object
    Held,     // another running game holds it (still, after the wait)
    Blocked,  // something that cannot be our lock is in its place
    Failed,   // no lock can be made there (missing folder, read-only file system, full disk)
  };

  // How often a waiting save looks again: a waiter follows its holder within this time.
  static constexpr int kPollMilliseconds = 50;
  // How long a save waits for another game's lock before it gives up.
  static constexpr int kWaitMilliseconds = 10000;

  explicit SaveLock(QString lockPath);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // One look, never waiting.
  Result tryLock();
  // Looks every kPollMilliseconds until the lock is taken, something else decides, or
  // `waitMilliseconds` have passed. Between two looks `pause` is called with the time to
  // pause; without one the thread sleeps.
  Result lock(const std::function<void(int milliseconds)>& pause = {},
              int waitMilliseconds = kWaitMilliseconds);
  void unlock();

  const QString& path() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
};
