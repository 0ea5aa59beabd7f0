// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SpokenMove.h"

#include "CardNames.h"

// Picks a German phrase by the move's kind: draws and waste turns name no card, a pair names both,
// and the other kinds speak the first card, with a verb for unselecting.
QString SpokenMove(const SolverMove& move) {
  switch (move.kind) {
    case MoveKind::Draw:
      return QStringLiteral("ziehen");
    case MoveKind::TurnWaste:
      return QStringLiteral("Ablage umdrehen");
    case MoveKind::Pair:
      return CardName(move.first) + QStringLiteral(" und ") + CardName(move.second);
    case MoveKind::Unselect:
      return CardName(move.first) + QStringLiteral(" abwählen");
    case MoveKind::King:
    case MoveKind::Play:
      return CardName(move.first);
  }
  return {};
}
