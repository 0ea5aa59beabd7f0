// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "Card.h"
#include "Random.h"

// Exactly 400 swaps of the values in slots 1..52, each pair drawn i first, then j.
// Deals depend on this order, so no other shuffle may take its place.
template <class SlotTable>
void ShuffleSlots(SlotTable& table, RandomGenerator& random) {
  for (int n = 0; n < 400; ++n) {
    const int i = 1 + random.below(DeckSize);
    const int j = 1 + random.below(DeckSize);
    const auto value = table[i].Value;
    table[i].Value = table[j].Value;
    table[j].Value = value;
  }
}
