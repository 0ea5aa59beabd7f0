// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QChar>
#include <QString>

#ifdef _WIN32
inline constexpr QChar kPathSeparator = u'\\';
#else
inline constexpr QChar kPathSeparator = u'/';
#endif

// The games' shared folder under an application-data path, ending in `separator`; the
// empty text for an empty path. A path that already ends in the separator gets no second.
QString DataFolderUnder(const QString& appData, QChar separator = kPathSeparator);

// The data folder under the user's application-data folder, or the empty text.
QString GetDataFolder();

// Creates the folder when it is not an existing directory; only this one level, never a
// missing parent. A failure shows later, when the score file cannot be written.
void EnsureDataFolder(const QString& path);
