// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "CardNames.h"

QString CardName(CardValue value) {
  // Suit blocks in the cards' own order: diamonds, hearts, spades, clubs.
  static const char* const suits[] = {"Karo", "Herz", "Pik", "Kreuz"};
  static const char* const ranks[] = {"Ass",  "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben",
                                      "Acht", "Neun", "Zehn", "Bube", "Dame", "König"};
  if (value < 1 || value > DeckSize)
    return {};
  return QString::fromUtf8(suits[(value - 1) / 13]) + u' ' +
         QString::fromUtf8(ranks[CardRank(value) - 1]);
}

QString FaceDownCardName() {
  return QStringLiteral("verdeckte Karte");
}
