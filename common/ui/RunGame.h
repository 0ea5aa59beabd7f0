// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

struct GameInfo;

// A game program's whole start-up: the application titled after the game, its main
// window, and the event loop until the window closes.
int RunGame(int& argc, char* argv[], const GameInfo& game);
