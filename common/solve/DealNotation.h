// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Card.h"

struct SolverGame;

// The 52 cards in the order in which a deal line lists them.
using DealOrder = std::array<CardValue, DeckSize>;

// Two characters: rank A23456789TJQK, suit cdhs ("Th" is the ten of hearts).
std::string FormatCard(CardValue card);
// Accepts either case; nullopt for anything that is not one card.
std::optional<CardValue> ParseCard(std::string_view text);

// `text` in single quotes as a terminal can show it: printable ASCII as it is (a quote
// and a backslash behind a backslash), every other byte as \xHH, cut after `maxChars`
// characters of the inside with "..." at the end.
std::string QuoteToken(std::string_view text, std::size_t maxChars = 20);

// The slot that the card at `index` (0..51) of a deal line goes to.
int DealLineSlot(const SolverGame& game, int index);
DealSlots SlotsFromDealOrder(const SolverGame& game, const DealOrder& order);
DealOrder DealOrderFromSlots(const SolverGame& game, const DealSlots& dealt);

struct ParsedDeal {
  DealSlots dealt{};
  std::string error;  // empty when the line was a valid deal
};
// One deal line: 52 distinct cards separated by blanks.
ParsedDeal ParseDeal(const SolverGame& game, std::string_view line);
std::string FormatDeal(const SolverGame& game, const DealSlots& dealt);

// What the solver's moves do, in the game's own terms.
enum class MoveKind : std::uint8_t {
  Draw,       // "D": the stock's next card goes onto the waste
  TurnWaste,  // "R": the empty stock takes the waste back (first game only)
  King,       // "Kh": a king removed on its own (first game)
  Pair,       // "5h+8c": two cards adding up to 13 removed, pressed in this order (first game)
  Play,       // "7s": a table card played onto the waste (second game)
  Unselect,   // "-5h": a selected card pressed again, which lets it go (first game, from
              // a position in the middle of a round)
  Select,     // "s5h": a stock or waste card pressed and kept selected while draws and
              // turns follow, to pair later with a card pressed then (first game)
};

struct SolverMove {
  MoveKind kind = MoveKind::Draw;
  CardValue first = 0;
  CardValue second = 0;
  bool operator==(const SolverMove&) const = default;
};

std::string FormatMove(const SolverMove& move);
// The moves separated by single blanks.
std::string FormatMoves(const std::vector<SolverMove>& moves);
