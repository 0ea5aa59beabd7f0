// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "BoundedFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifndef _WIN32
// The type is checked before the file is opened (opening a device may have effects of
// its own), and the open does not block, so that a FIFO put there meanwhile is not
// waited for; the opened file is checked again, and a file that grew past the limit
// since is refused.
BoundedFile::State BoundedFile::read(const QString& path, qsizetype limit, QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info = {};
  if (::stat(name.constData(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
  if (!S_ISREG(info.st_mode))
    return State::Unreadable;
  if (info.st_size > limit)
    return State::TooLarge;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT ? State::Missing : State::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return State::Unreadable;
  if (info.st_size > limit)
    return State::TooLarge;
  // Room for what the file says it holds and one byte more, to see whether it grew.
  bytes.resize(std::max<qsizetype>(info.st_size + 1, 4096));
  qsizetype total = 0;
  while (total <= limit) {
    if (total == bytes.size())
      bytes.resize(std::min(2 * bytes.size(), limit + 1));
    const ssize_t count = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return State::Unreadable;
    if (count == 0)
      break;
    total += count;
  }
  if (total > limit)
    return State::TooLarge;
  bytes.truncate(total);
  return State::Read;
}
#else
BoundedFile::State BoundedFile::read(const QString& path, qsizetype limit, QByteArray& bytes) {
  const QFileInfo info(path);
  if (!info.exists())
    return State::Missing;
  if (!info.isFile())
    return State::Unreadable;
  if (info.size() > limit)
    return State::TooLarge;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return State::Unreadable;
  bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError)
    return State::Unreadable;
  return bytes.size() > limit ? State::TooLarge : State::Read;
}
#endif
