// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RunGame.h"
#include "TriangleTable.h"

int main(int argc, char* argv[]) {
  return RunGame(argc, argv, TriangleSettings());
}
