// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The texts an INI file may hold, and back.

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252, which is what files
// written by the Windows ANSI functions hold. Every byte gives a character of its own.
QString DecodeIniText(QByteArrayView bytes);

// UTF-8 for a UTF-16 file's code units. Unlike QString::toUtf8 it keeps a lone surrogate
// (as the three bytes UTF-8 would give it) instead of replacing it, so that such a file
// is written back as it was.
QByteArray CodeUnitsToUtf8(QStringView text);
// The reverse of CodeUnitsToUtf8; a byte that fits no sequence becomes U+FFFD.
QString Utf8ToCodeUnits(QByteArrayView bytes);

// The code units of UTF-16 bytes without their byte order mark; an odd last byte is left
// out.
QString DecodeUtf16(QByteArrayView bytes, bool littleEndian);
QByteArray EncodeUtf16(QStringView text, bool littleEndian);
