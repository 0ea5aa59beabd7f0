// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Halvorin's solver against a plain search through the game's own rules: every press a
// player can make and every draw, a set of the positions seen, and nothing else. It is
// slow, so it gets rounds with the stock partly turned, a few thousand positions of them,
// fresh and from seeded play; each answer must be the fast solver's.
#include <QtTest>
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

namespace {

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

class PeaksReference {
 public:
  bool winnable(const PeaksRules& rules) {
    seen_.clear();
    return search(rules);
  }

 private:
  bool search(const PeaksRules& rules) {
    const RoundStanding standing = rules.standing();
    if (standing == RoundStanding::Cleared)
      return true;
    if (IsRoundOver(standing) || !seen_.insert(KeyOf(rules)).second)
      return false;
    for (int slot = 1; slot <= PeaksGeometry::LastTableSlot; ++slot) {
      PeaksRules next = rules;
      if (next.press({PeaksHit::Target::TableCard, slot}).What == PeaksOutcome::Played &&
          search(next))
        return true;
    }
    PeaksRules next = rules;
    return next.press({PeaksHit::Target::Stock, 0}).What == PeaksOutcome::MissedAndDrew &&
           search(next);
  }

  std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace

class ReferenceSearchTest : public QObject {
  Q_OBJECT

 private slots:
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
          const bool fast = solver.solve(PeaksPositionOf(rules)).winnable;
          const bool plain = reference.winnable(rules);
          QVERIFY2(fast == plain,
                   qPrintable(QStringLiteral("deal %1 after %2 moves, the plain search says %3: %4")
                                  .arg(n)
                                  .arg(move)
                                  .arg(plain ? "winnable" : "not winnable")
                                  .arg(QString::fromStdString(FormatDeal(PeaksSolving(), dealt)))));
          (plain ? won : lost) += 1;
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
