// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "ShellFolders.h"

QString DataFolderUnder(const QString& appData, QChar separator) {
  if (appData.isEmpty())
    return {};
  QString folder = appData;
  if (!folder.endsWith(separator))
    folder += separator;
  return folder + QStringLiteral("Halvorin") + separator;
}

// A failed lookup gives the empty text, DataFolderUnder passes it on and EnsureDataFolder then
// does nothing, so no folder is made relative to the working directory.
QString GetDataFolder() {
  return DataFolderUnder(GetShellFolder(kShellAppData));
}

void EnsureDataFolder(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir())
    return;
  QDir().mkdir(path);
}
