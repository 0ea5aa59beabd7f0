// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DealNotation.h"

#include <algorithm>
#include <cctype>

#include "SolverGame.h"

namespace {

// Converts cards, whole deals and moves between the solver's values and their text. ParseDeal
// splits a line at blanks, reads each token with ParseCard and, once all 52 distinct cards are
// there, places them by slot through SlotsFromDealOrder; FormatDeal goes the opposite way through
// DealOrderFromSlots. Both directions use the game's DealLineSlots table, so a formatted deal
// parses back to the same slots. Bad input gives an error text, with the offending token escaped
// by QuoteToken.
constexpr std::string_view RankLetters = "A23456789TJQK";
// In the order of the card values' suit blocks.
constexpr std::string_view SuitLetters = "dhsc";

// A fixed set, so the locale has no say in where a token ends; with '\r' in it, a leftover
// carriage return does no harm.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string FormatCard(CardValue card) {
  if (card < 1 || card > DeckSize)
    return "??";
  return {RankLetters[CardRank(card) - 1], SuitLetters[(card - 1) / 13]};
}

std::optional<CardValue> ParseCard(std::string_view text) {
  if (text.size() != 2)
    return std::nullopt;
  // The cast to unsigned char matters: toupper and tolower are undefined for the negative values
  // that a plain char above 127 can have.
  const auto rank =
      RankLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  const auto suit =
      SuitLetters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[1]))));
  if (rank == std::string_view::npos || suit == std::string_view::npos)
    return std::nullopt;
  // For "Th" the rank index is 9 and the suit index 1, so the card is 1 * 13 + 9 + 1 = 23. Results
  // run from 1 to 52, leaving 0 free for no card.
  return static_cast<CardValue>(suit * 13 + rank + 1);
}

std::string QuoteToken(std::string_view text, std::size_t maxChars) {
  constexpr std::string_view Cut = "...";
  std::vector<std::string> pieces;
  std::size_t length = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    constexpr std::string_view Hex = "0123456789abcdef";
    // A backslash is escaped as well, so a typed "\x41" cannot be mistaken for an escaped byte.
    if (byte == '\\' || byte == '\'')
      pieces.push_back({'\\', c});
    else if (byte >= 0x20 && byte < 0x7F)
      pieces.push_back({c});
    else
      pieces.push_back({'\\', 'x', Hex[byte >> 4], Hex[byte & 15]});
    length += pieces.back().size();
    // Past this nothing more can be shown.
    if (length > maxChars + 4)
      break;
  }
  std::string inside;
  if (length <= maxChars) {
    for (const std::string& piece : pieces)
      inside += piece;
  } else {
    // Whole pieces only, so that no escape is shown half.
    for (const std::string& piece : pieces) {
      // Room for the dots is counted in: with a limit of 20, a text of 21 plain letters shows 17
      // and "...". A four-character escape that would pass the limit is left out whole.
      if (inside.size() + piece.size() + Cut.size() > maxChars)
        break;
      inside += piece;
    }
    inside += Cut;
  }
  return "'" + inside + "'";
}

int DealLineSlot(const SolverGame& game, int index) {
  return game.DealLineSlots[static_cast<std::size_t>(index)];
}

// The inverse of DealOrderFromSlots, provided the table names each slot exactly once; a repeated
// slot would overwrite a card and leave another slot 0.
DealSlots SlotsFromDealOrder(const SolverGame& game, const DealOrder& order) {
  DealSlots dealt{};
  for (int index = 0; index < DeckSize; ++index)
    dealt[DealLineSlot(game, index)] = order[index];
  return dealt;
}

DealOrder DealOrderFromSlots(const SolverGame& game, const DealSlots& dealt) {
  DealOrder order{};
  for (int index = 0; index < DeckSize; ++index)
    order[index] = dealt[DealLineSlot(game, index)];
  return order;
}

ParsedDeal ParseDeal(const SolverGame& game, std::string_view line) {
  ParsedDeal parsed;
  std::vector<CardValue> cards;
  // One place more than the deck, so that card values 1 to 52 index it directly.
  std::array<bool, DeckSize + 1> seen{};
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (IsBlank(line[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < line.size() && !IsBlank(line[end]))
      ++end;
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    const auto card = ParseCard(token);
    if (!card) {
      parsed.error.append("unknown card ").append(QuoteToken(token));
      return parsed;
    }
    if (seen[*card]) {
      parsed.error.append("card ").append(FormatCard(*card)).append(" appears twice");
      return parsed;
    }
    seen[*card] = true;
    cards.push_back(*card);
  }
  // Every card was distinct and known, so a wrong count can only be too few.
  if (cards.size() != DeckSize) {
    std::vector<CardValue> missing;
    for (CardValue card = 1; card <= DeckSize; ++card) {
      if (!seen[card])
        missing.push_back(card);
    }
    parsed.error.append(std::to_string(cards.size()))
        .append(cards.size() == 1 ? " card instead of " : " cards instead of ")
        .append(std::to_string(DeckSize))
        .append(", ");
    // A few missing cards are named; more are counted.
    if (missing.size() > 4) {
      parsed.error.append(std::to_string(missing.size())).append(" cards missing");
    } else {
      parsed.error.append("missing");
      for (const CardValue card : missing)
        parsed.error.append(" ").append(FormatCard(card));
    }
    return parsed;
  }
  DealOrder order{};
  // The count was checked above, so this fills the array exactly.
  std::copy(cards.begin(), cards.end(), order.begin());
  parsed.dealt = SlotsFromDealOrder(game, order);
  return parsed;
}

std::string FormatDeal(const SolverGame& game, const DealSlots& dealt) {
  std::string line;
  for (const CardValue card : DealOrderFromSlots(game, dealt)) {
    if (!line.empty())
      line += ' ';
    line += FormatCard(card);
  }
  return line;
}

std::string FormatMove(const SolverMove& move) {
  switch (move.kind) {
    case MoveKind::Draw:
      return "D";
    case MoveKind::TurnWaste:
      return "R";
    case MoveKind::Pair:
      return FormatCard(move.first) + "+" + FormatCard(move.second);
    case MoveKind::Unselect:
    case MoveKind::Select: {
      // Appended, not `"-" + string`: GCC 12 at -O3 warns of an overlap there that is not.
      std::string text(1, move.kind == MoveKind::Unselect ? '-' : 's');
      text += FormatCard(move.first);
      return text;
    }
    // Both are written as the bare card by the return after the switch.
    case MoveKind::King:
    case MoveKind::Play:
      break;
  }
  return FormatCard(move.first);
}

std::string FormatMoves(const std::vector<SolverMove>& moves) {
  std::string text;
  for (const SolverMove& move : moves) {
    if (!text.empty())
      text += ' ';
    text += FormatMove(move);
  }
  return text;
}
