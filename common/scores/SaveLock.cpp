// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdlib>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Process id, program and host, one a line, as QLockFile writes them.
QByteArray HolderText() {
  return QByteArray::number(qint64(::getpid())) + '\n' + program_invocation_short_name + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n';
}

}  // namespace

SaveLock::SaveLock(QString lockPath) : path_(std::move(lockPath)) {}

SaveLock::~SaveLock() {
  unlock();
}

SaveLock::Result SaveLock::tryLock() {
  if (fd_ >= 0)
    return Result::Taken;
  const QByteArray name = QFile::encodeName(path_);
  // A holder may let go between our open and our look at the name; then we look again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // No O_EXCL: a file that is there and that nobody holds is ours to take. O_NOFOLLOW
    // refuses a symbolic link, O_NONBLOCK keeps a FIFO from stopping us.
    const int fd = ::open(name.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
      struct stat there = {};
      return ::lstat(name.constData(), &there) == 0 ? Result::Blocked : Result::Failed;
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return Result::Blocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Result::Held : Result::Failed;
    }
    // The holder before us removes the name as it lets go; a file we lock after that is
    // no longer the lock, and whoever made the new one may hold it.
    struct stat named = {};
    if (::lstat(name.constData(), &named) != 0 || !SameFile(named, opened)) {
      ::close(fd);
      continue;
    }
    // The text is only for a person who finds the file; the flock is the lock, so a full
    // disk that keeps the text out does not matter here.
    const QByteArray text = HolderText();
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written =
          ::pwrite(fd, text.constData(), size_t(text.size()), 0);
    }
    fd_ = fd;
    return Result::Taken;
  }
  return Result::Held;
}

SaveLock::Result SaveLock::lock(const std::function<void(int milliseconds)>& pause,
                                int waitMilliseconds) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const Result result = tryLock();
    if (result != Result::Held || waited.elapsed() >= waitMilliseconds)
      return result;
    if (pause)
      pause(kPollMilliseconds);
    else
      QThread::msleep(kPollMilliseconds);
  }
}

void SaveLock::unlock() {
  if (fd_ < 0)
    return;
  // The name goes first, while we still hold the lock, and only while it is still ours:
  // a lock file that someone removed and another game made anew is that game's.
  const QByteArray name = QFile::encodeName(path_);
  struct stat named = {};
  struct stat held = {};
  if (::lstat(name.constData(), &named) == 0 && ::fstat(fd_, &held) == 0 && SameFile(named, held))
    ::unlink(name.constData());
  ::close(fd_);
  fd_ = -1;
}
