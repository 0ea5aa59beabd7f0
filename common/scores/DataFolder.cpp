// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

QString WindowsDataHome() {
  return qEnvironmentVariable("APPDATA");
}

QString XdgDataHome() {
  // Read the variables ourselves: QStandardPaths falls back to "/" when there is no home
  // directory, where we want no folder at all.
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  // The XDG rules ignore a relative path here.
  if (QDir::isAbsolutePath(dataHome))
    return dataHome;
  QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty())
    home = UserDatabaseHome();
  if (home.isEmpty())
    return {};
  if (!home.endsWith(u'/'))
    home += u'/';
  return home + QStringLiteral(".local/share");
}

QString UserDatabaseHome() {
#ifdef _WIN32
  return {};
#else
  const passwd* entry = getpwuid(getuid());
  if (!entry || !entry->pw_dir)
    return {};
  const QString home = QFile::decodeName(entry->pw_dir);
  // A relative entry would put the list wherever the game was started from.
  return QDir::isAbsolutePath(home) ? home : QString();
#endif
}

QString DataHome() {
#ifdef _WIN32
  return WindowsDataHome();
#else
  return XdgDataHome();
#endif
}

QString DataFolderUnder(const QString& appData, QChar separator) {
  if (appData.isEmpty())
    return {};
  QString folder = appData;
  if (!folder.endsWith(separator))
    folder += separator;
  return folder + QStringLiteral("Halvorin") + separator;
}

QString GetDataFolder() {
  return DataFolderUnder(DataHome());
}

void EnsureDataHome(const QString& dataHome) {
#ifdef _WIN32
  Q_UNUSED(dataHome);
#else
  if (dataHome.isEmpty() || QFileInfo(dataHome).isDir())
    return;
  QStringList missing;
  QString level = QDir::cleanPath(dataHome);
  while (!QFileInfo::exists(level)) {
    missing.prepend(level);
    const QString parent = QFileInfo(level).path();
    if (parent == level)
      break;
    level = parent;
  }
  for (const QString& folder : missing) {
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
      return;
  }
#endif
}

void EnsureDataFolder(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir())
    return;
  QDir().mkdir(path);
}
