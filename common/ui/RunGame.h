// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <memory>

#include "RoundFlow.h"

struct GameInfo;

class QApplication;

// The application a game runs in: on a screen too small for the main window, opened under
// a scale factor at which it fits. Without a display it says so and exits the program.
std::unique_ptr<QApplication> OpenGameApplication(int& argc, char* argv[]);

// A game program's whole start-up: the application titled after the game, its main
// window, and the event loop until the window closes.
// With `firstDeal` the first round is dealt with those cards.
int RunGame(int& argc, char* argv[], const GameInfo& game, const DealSlots* firstDeal = nullptr);
