// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

// Elapsed time as hours, minutes and seconds, two digits each ("01:02:03"), in every
// locale: a locale's time of day would read "12:00:03 AM" under a 12-hour clock.
// Wraps after 24 hours.
QString FormatElapsed(int seconds);

class QDate;

// A date in the user's short date format (the C library's LC_TIME "%x"; Qt's German short
// format has a two-digit year).
QString FormatListDate(const QDate& date);
