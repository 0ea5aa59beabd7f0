// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

// The time of day `seconds` after midnight in the user's long time format (the C
// library's LC_TIME "%X"; Qt's own German long format adds a time zone).
// Wraps after 24 hours.
QString FormatElapsed(int seconds);

class QDate;

// A date in the user's short date format (the C library's LC_TIME "%x"; Qt's German short
// format has a two-digit year).
QString FormatListDate(const QDate& date);
