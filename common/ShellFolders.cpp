// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ShellFolders.h"

#ifdef _WIN32
// windows.h must come first: the shell header builds on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on
#else
#include <QDir>
#include <QtGlobal>
#endif

#ifdef _WIN32

QString GetShellFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  // The owner window only matters for dial-up prompts, which a local folder never needs.
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)))
    return {};
  return QString::fromWCharArray(buffer);
}

#else

QString GetShellFolder(int csidl) {
  if (csidl != kShellAppData)
    return {};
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

#endif
