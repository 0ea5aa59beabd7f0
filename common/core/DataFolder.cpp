// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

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
    return {};
  if (!home.endsWith(u'/'))
    home += u'/';
  return home + QStringLiteral(".local/share");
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

void EnsureDataFolder(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir())
    return;
  QDir().mkdir(path);
}
