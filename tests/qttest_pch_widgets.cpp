// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers
// Carries the precompiled Qt Test headers of the tests that link Qt Widgets, with which
// QtTest brings its widget helpers.

#include <QWidget>
#include <QtTest>
