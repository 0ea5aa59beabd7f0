// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers
// The translation unit that carries the tests' precompiled Qt Test headers.
