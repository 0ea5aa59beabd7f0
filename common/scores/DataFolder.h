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

// The user's application-data folder as the platform names it, without an added
// separator; the empty text when there is none.
QString DataHome();

// Both platforms' rules are plain functions, compiled and tested everywhere; DataHome()
// picks the one of the platform it runs on.
// Windows: the roaming application-data folder, which the system keeps in APPDATA.
QString WindowsDataHome();
// Elsewhere: the XDG data home, $XDG_DATA_HOME when it is absolute, else ~/.local/share.
// Without $HOME the user database names the home folder; with neither there is none.
QString XdgDataHome();

// The current user's home folder from the user database; the empty text when it has none.
QString UserDatabaseHome();

// The games' shared folder under an application-data path, ending in `separator`; the
// empty text for an empty path. A path that already ends in the separator gets no second.
QString DataFolderUnder(const QString& appData, QChar separator = kPathSeparator);

// The data folder under the user's application-data folder, or the empty text.
QString GetDataFolder();

// Creates a missing application-data folder, with its missing parents, as the XDG rules
// ask: each new level readable only by its owner. Existing folders are left as they are.
// Does nothing on Windows, where the system keeps that folder.
void EnsureDataHome(const QString& dataHome);

// Creates the folder when it is not an existing directory; only this one level, never a
// missing parent. A failure shows later, when the score file cannot be written.
void EnsureDataFolder(const QString& path);
