// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksTable.h"
#include "RunGame.h"

int main(int argc, char* argv[]) {
  return RunGame(argc, argv, PeaksSettings());
}
