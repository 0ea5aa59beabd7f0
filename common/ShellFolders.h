// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

// The shell's identifier of the current user's roaming application-data folder
// (CSIDL_APPDATA), spelled out so that callers need no Windows header.
inline constexpr int kShellAppData = 0x001a;

// The path of a shell folder as the platform gives it, without an added separator; the
// empty text when there is none. Off Windows only kShellAppData is known: it is the XDG
// data home.
QString GetShellFolder(int csidl);
