// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// The games there are. Code that depends on the kind switches over it without a default,
// so that a new kind does not compile until every such place handles it.
enum class GameKind { Triangle, Peaks };
