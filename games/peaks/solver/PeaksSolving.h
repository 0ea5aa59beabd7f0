// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "SolverGame.h"

// The second game's deal line, deal and search for the shared solver plumbing.
const SolverGame& PeaksSolving();
