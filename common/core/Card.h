// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

// A card is a value 1..52: four suit blocks (diamonds, hearts, spades, clubs) of
// ace to king each.
using CardValue = std::int32_t;
inline constexpr int DeckSize = 52;

// A round's cards by slot, as the rules hold them: index = slot number 1..52, index 0
// unused.
using DealSlots = std::array<CardValue, DeckSize + 1>;

// 0 empty, 1 open, 2 covered (first game) or face down (second game).
using SlotState = std::uint8_t;
inline constexpr SlotState SlotEmpty = 0;
inline constexpr SlotState SlotOpen = 1;
inline constexpr SlotState SlotCovered = 2;

inline constexpr int CardWidth = 71;
inline constexpr int CardHeight = 96;

// Rank 1 (ace) .. 13 (king).
constexpr int CardRank(CardValue v) {
  return (v - 1) % 13 + 1;
}

// The games test ranks through v mod 13: the rank for ace to queen, 0 for kings.
constexpr int CardMod13(CardValue v) {
  return v % 13;
}
constexpr bool IsKing(CardValue v) {
  return CardMod13(v) == 0;
}

// The hit area is one column wider than the card and leaves out its left column
// and top row; the comparisons are strict on purpose.
constexpr bool CardHit(std::int32_t x, std::int32_t y, std::int32_t X, std::int32_t Y) {
  return x < X && X < x + 72 && y < Y && Y < y + 96;
}

// One place of a table: the card lying there and its state. Where a slot lies on the
// table is the game's geometry, not the slot's.
struct CardSlot {
  CardValue Value = 0;
  SlotState State = SlotEmpty;
};
