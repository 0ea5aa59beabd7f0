// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Both solvers against a plain search through the games' own rules: every press a player
// can make and every draw, a set of the positions seen, and nothing else. It is slow, so
// it gets smaller rounds than a whole deal (a few triangle rows and a short pile; a stock
// partly turned), a few thousand positions of them, fresh and from seeded play; each
// answer must be the fast solver's.
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>

#include "DealNotation.h"
#include "FakeRandom.h"
#include "PeaksPosition.h"
#include "PeaksRules.h"
#include "PeaksSetUp.h"
#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "RandomRounds.h"
#include "SolverHarness.h"
#include "TableSetUp.h"
#include "TrianglePosition.h"
#include "TriangleRules.h"
#include "TriangleSetUp.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"

namespace {

// The sanitizer build searches many times slower and takes a sample.
#ifdef HALVORIN_SANITIZED
constexpr int Sample = 8;
#else
constexpr int Sample = 1;
#endif

struct Key {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    return std::hash<std::uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
  }
};

// Merovan: the cards still dealt (the piles never change their order, so these give the
// piles' cards in order), the stock's length, the pass and the selected cards.
Key KeyOf(const TriangleRules& rules) {
  Key key;
  for (int slot = 1; slot <= rules.lastSlot(); ++slot) {
    if (rules.slot(slot).State != SlotEmpty)
      key.low |= std::uint64_t{1} << rules.slot(slot).Value;
  }
  const TriangleSelection picks = rules.selection();
  const auto valueAt = [&](int slot) { return slot == 0 ? 0 : rules.slot(slot).Value; };
  key.high = std::uint64_t(rules.stockTop()) | std::uint64_t(rules.passCount()) << 8 |
             std::uint64_t(valueAt(picks.First)) << 16 | std::uint64_t(valueAt(picks.Second)) << 24;
  return key;
}

// Halvorin: the cards gone from the table, the stock's length and the waste card.
Key KeyOf(const PeaksRules& rules) {
  Key key;
  for (int slot = 1; slot <= PeaksGeometry::LastTableSlot; ++slot) {
    if (rules.slot(slot).State == SlotEmpty)
      key.low |= std::uint64_t{1} << slot;
  }
  key.high = std::uint64_t(rules.stockCount()) |
             std::uint64_t(rules.slot(PeaksGeometry::WasteSlot).Value) << 8;
  return key;
}

// The plain search: every move `EachMove(rules, visit)` hands to `visit` as the table
// after it, depth first, with a set of the positions seen and no other cut.
template <class Rules, class EachMove>
class PlainSearch {
 public:
  bool winnable(const Rules& rules) {
    seen_.clear();
    return search(rules);
  }

 private:
  bool search(const Rules& rules) {
    const RoundStanding standing = rules.standing();
    if (standing == RoundStanding::Cleared)
      return true;
    if (IsRoundOver(standing) || !seen_.insert(KeyOf(rules)).second)
      return false;
    return EachMove()(rules, [&](const Rules& next) { return search(next); });
  }

  std::unordered_set<Key, KeyHash> seen_;
};

// Merovan's moves: a press on each card a press can reach, and the stock.
struct TriangleMoves {
  template <class Visit>
  bool operator()(const TriangleRules& rules, Visit visit) const {
    for (const int slot : PressableSlots(rules)) {
      TriangleRules next = rules;
      next.press(slot);
      if (visit(next))
        return true;
    }
    TriangleRules next = rules;
    next.drawFromStock();
    return visit(next);
  }
};
using TriangleReference = PlainSearch<TriangleRules, TriangleMoves>;

// Halvorin's moves: each table card that can be played, and the stock.
struct PeaksMoves {
  template <class Visit>
  bool operator()(const PeaksRules& rules, Visit visit) const {
    for (int slot = 1; slot <= PeaksGeometry::LastTableSlot; ++slot) {
      PeaksRules next = rules;
      if (next.press({PeaksHit::Target::TableCard, slot}).What == PeaksOutcome::Played &&
          visit(next))
        return true;
    }
    PeaksRules next = rules;
    return next.press({PeaksHit::Target::Stock, 0}).What == PeaksOutcome::MissedAndDrew &&
           visit(next);
  }
};
using PeaksReference = PlainSearch<PeaksRules, PeaksMoves>;

// Merovan's whole table offers the plain search more positions than a test can visit, so
// it gets small ones: the triangle's top `rows` rows and a pile of `pileCards`, one of
// them on the waste, the rest of the deck gone. The cards are kings and pairs adding up
// to 13, shuffled with `choose`, so that many of these rounds can be won; with `oneOdd`
// one card is left without its partner.
TriangleRules SmallTriangleTable(RandomGenerator& random, std::mt19937& choose, int rows,
                                 int pileCards, int pass, bool oneOdd) {
  using namespace TriangleGeometry;
  const int triangleCards = LastSlotOfRow(rows);
  std::vector<CardValue> deck(DeckSize);
  for (int card = 0; card < DeckSize; ++card)
    deck[card] = static_cast<CardValue>(card + 1);
  std::shuffle(deck.begin(), deck.end(), choose);
  std::vector<CardValue> cards;
  std::vector<bool> used(DeckSize + 1);
  for (const CardValue card : deck) {
    if (static_cast<int>(cards.size()) >= triangleCards + pileCards)
      break;
    if (used[card])
      continue;
    if (IsKing(card)) {
      cards.push_back(card);
      used[card] = true;
      continue;
    }
    for (const CardValue partner : deck) {
      if (!used[partner] && !IsKing(partner) && (card + partner) % 13 == 0 &&
          static_cast<int>(cards.size()) + 2 <= triangleCards + pileCards) {
        cards.insert(cards.end(), {card, partner});
        used[card] = used[partner] = true;
        break;
      }
    }
  }
  // One card of a pair in its place, so that not every card has a partner.
  if (oneOdd) {
    for (const CardValue card : deck) {
      if (!used[card] && !IsKing(card)) {
        cards.back() = card;
        break;
      }
    }
  }
  std::shuffle(cards.begin(), cards.end(), choose);
  TriangleRules rules(random);
  rules.deal();
  EditTable(rules, [&](TriangleTableState& table) {
    for (int slot = 1; slot <= LastCardSlot; ++slot) {
      table.Slots[slot].State = slot > triangleCards && slot <= LastTriangleSlot ? SlotEmpty
                                : slot >= FirstSlotOfRow(rows)                   ? SlotOpen
                                                                                 : SlotCovered;
      table.Slots[slot].Selected = 0;
    }
    // The small table's cards in their places; the rest of the deck fills the gone ones,
    // so that every card of the deck lies somewhere.
    std::vector<CardValue> rest;
    for (const CardValue card : deck) {
      if (std::find(cards.begin(), cards.end(), card) == cards.end())
        rest.push_back(card);
    }
    auto next = cards.begin();
    auto gone = rest.begin();
    for (int slot = 1; slot <= LastCardSlot; ++slot) {
      const bool inPlay = slot <= triangleCards ||
                          (slot > LastTriangleSlot && slot <= LastTriangleSlot + pileCards);
      table.Slots[slot].Value = inPlay ? *next++ : *gone++;
    }
    table.LastSlot = LastTriangleSlot + pileCards;
    table.StockTop = table.LastSlot - 1;
    table.PassCount = pass;
    table.Picks = {};
  });
  return rules;
}

// The small table as the failure message shows it: the triangle, then the pile from its
// first slot, and the pass.
QString TableText(const TriangleTableState& table) {
  QString text;
  for (int slot = 1; slot <= table.LastSlot; ++slot) {
    if (table.Slots[slot].State != SlotEmpty)
      text += QString::number(slot) + '=' +
              QString::fromStdString(FormatCard(table.Slots[slot].Value)) + ' ';
  }
  return text + QStringLiteral("stock top %1, pass %2").arg(table.StockTop).arg(table.PassCount);
}

// The fast solver's answer and the plain search's for one position, and where it was
// met when they differ.
struct Answers {
  bool fast = false;
  bool plain = false;
  bool agree() const { return fast == plain; }
  QString where(int deal, int move, const QString& table) const {
    return QStringLiteral("deal %1 after %2 moves, the plain search says %3: %4")
        .arg(deal)
        .arg(move)
        .arg(plain ? "winnable" : "not winnable")
        .arg(table);
  }
};

}  // namespace

class ReferenceSearchTest : public QObject {
  Q_OBJECT

 private slots:
  // Small Merovan tables cut from seeded deals, each with every pass to go and with the
  // third pass only, and with rounds played at random on them: selections left standing,
  // cards carried under draws, and all.
  void smallTriangleTables_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pileCards");
    QTest::newRow("3 rows, 7 pile cards") << 3 << 7;
    QTest::newRow("4 rows, 5 pile cards") << 4 << 5;
    QTest::newRow("2 rows, 9 pile cards") << 2 << 9;
  }
  void smallTriangleTables() {
    QFETCH(int, rows);
    QFETCH(int, pileCards);
    ScriptedRandom random;
    std::mt19937 choose(5);
    TriangleSolver solver;
    TriangleReference reference;
    int won = 0;
    int lost = 0;
    for (int n = 0; n < 500 / Sample; ++n) {
      TriangleRules rules = SmallTriangleTable(random, choose, rows, pileCards, n % 3, n % 4 == 3);
      const TriangleTableState dealt = rules.state();
      for (int move = 0; move < 30 && !IsRoundOver(rules.standing()); ++move) {
        if (move % 6 == 0) {
          const Answers answers{solver.solve(TrianglePositionOf(rules)).winnable,
                                reference.winnable(rules)};
          QVERIFY2(answers.agree(), qPrintable(answers.where(n, move, TableText(dealt))));
          (answers.plain ? won : lost) += 1;
        }
        RandomTriangleMove(rules, choose);
      }
    }
    QVERIFY(won > 0);
    QVERIFY(lost > 0);
  }

  // Halvorin rounds of seeded deals with the first cards of the stock turned (the whole
  // stock is more than the plain search can walk for thousands of deals), then played at
  // random from there. Few of these positions can be won (9 of 1,129 and 1 of 720), so
  // the sanitizer build takes every deal too: its sample of 50 deals met none.
  void peaksRounds_data() {
    QTest::addColumn<int>("turnedFirst");
    QTest::newRow("17 cards turned first") << 17;
    QTest::newRow("20 cards turned first") << 20;
  }
  void peaksRounds() {
    QFETCH(int, turnedFirst);
    RandomDeals deals(PeaksSolving(), 4711);
    ScriptedRandom random;
    std::mt19937 choose(5);
    PeaksSolver solver;
    PeaksReference reference;
    int won = 0;
    int lost = 0;
    for (int n = 0; n < 400; ++n) {
      const DealSlots dealt = deals.next();
      PeaksRules rules = RulesDealtAs<PeaksRules>(random, dealt);
      for (int turn = 0; turn < turnedFirst; ++turn)
        rules.drawFromStock();
      for (int move = 0; move < 30 && !IsRoundOver(rules.standing()); ++move) {
        if (move % 5 == 0) {
          const Answers answers{solver.solve(PeaksPositionOf(rules)).winnable,
                                reference.winnable(rules)};
          QVERIFY2(answers.agree(),
                   qPrintable(answers.where(
                       n, move, QString::fromStdString(FormatDeal(PeaksSolving(), dealt)))));
          (answers.plain ? won : lost) += 1;
        }
        if (!RandomPeaksMove(rules, choose))
          break;
      }
    }
    QVERIFY(won > 0);
    QVERIFY(lost > 0);
  }
};

QTEST_GUILESS_MAIN(ReferenceSearchTest)
#include "tst_referencesearch.moc"
