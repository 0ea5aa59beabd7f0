// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers
// Carries the precompiled Qt Test headers of the tests that link no Qt Widgets.

#include <QtTest>
