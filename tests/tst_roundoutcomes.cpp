// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// How each way a round ends counts in each of the three rounds, for both games' points:
// the round's points and bonus as the help window's round log gets them, the round
// message, the score going on and what the best list is handed after the third round.
#include <QSignalSpy>
#include <QtTest>

#include "PeaksRules.h"
#include "RoundFlow.h"
#include "TriangleRules.h"

namespace {

class StandingRules final : public GameRules {
 public:
  RoundStanding now = RoundStanding::Playing;
  void dealRound(DealKind) override { now = RoundStanding::Playing; }
  RoundStanding standing() const override { return now; }
  void layCards(const DealSlots&) override {}
};

class RecordingHost final : public RoundHost {
 public:
  QStringList messages;
  QList<std::int32_t> handedOver;
  bool clockRuns = false;
  void composeTable() override {}
  void startClock() override { clockRuns = true; }
  void stopClock() override { clockRuns = false; }
  void showRoundMessage(const QString& text) override { messages << text; }
  bool showBestList(std::int32_t pendingScore) override {
    handedOver << pendingScore;
    return true;
  }
};

}  // namespace

Q_DECLARE_METATYPE(RoundStanding)

class RoundOutcomesTest : public QObject {
  Q_OBJECT

 private slots:
  void roundEnds_data() {
    QTest::addColumn<bool>("triangle");
    QTest::addColumn<int>("round");
    QTest::addColumn<RoundStanding>("how");
    QTest::addColumn<int>("roundPoints");  // the round's own, bonus included
    QTest::addColumn<int>("bonus");
    // Each earlier round ends after 10 seconds and 40 points of play; the round itself
    // after 30 seconds and 200 points.
    for (const int round : {1, 2, 3}) {
      const bool bonusRound = round < 3;
      const QByteArray r = QByteArray::number(round);
      QTest::newRow("Merovan, round " + r + ", triangle cleared")
          << true << round << RoundStanding::Cleared << 200 - 30 + (bonusRound ? 500 : 0)
          << (bonusRound ? 500 : 0);
      QTest::newRow("Merovan, round " + r + ", stock run out in the third pass")
          << true << round << RoundStanding::StockRunOut << 200 - 30 << 0;
      QTest::newRow("Halvorin, round " + r + ", all peaks cleared")
          << false << round << RoundStanding::Cleared << 200 - 90 << 0;
      QTest::newRow("Halvorin, round " + r + ", nothing fits")
          << false << round << RoundStanding::NothingFits << 200 - 90 << 0;
    }
  }
  void roundEnds() {
    QFETCH(bool, triangle);
    QFETCH(int, round);
    QFETCH(RoundStanding, how);
    QFETCH(int, roundPoints);
    QFETCH(int, bonus);
    const RoundPoints points = triangle ? TrianglePoints : PeaksPoints;
    const RoundStanding stuck = triangle ? RoundStanding::StockRunOut : RoundStanding::NothingFits;
    StandingRules rules;
    RecordingHost host;
    RoundFlow flow(points, rules, host);
    QSignalSpy finished(&flow, &RoundFlow::roundFinished);
    flow.startFirstGame();
    const auto play = [&](int seconds, int pointsEarned, RoundStanding end) {
      for (int s = 0; s < seconds; ++s)
        flow.tick();
      rules.now = end;
      flow.afterAction({pointsEarned, true});
      QCOMPARE(host.clockRuns, false);
      QCoreApplication::sendPostedEvents();
    };
    for (int earlier = 1; earlier < round; ++earlier)
      play(10, 40, stuck);
    const std::int32_t before = flow.counters().Score;
    QCOMPARE(before, (round - 1) * (40 - 10 * points.PerSecond));
    play(30, 200, how);

    QCOMPARE(finished.count(), round);
    const QList<QVariant> last = finished.last();
    QCOMPARE(last.at(0).toInt(), round);
    QCOMPARE(last.at(1).value<RoundStanding>(), how);
    QCOMPARE(last.at(2).toInt(), roundPoints);
    QCOMPARE(last.at(3).toInt(), bonus);
    if (round < 3) {
      QCOMPARE(host.messages.last(), QStringLiteral("Runde %1 starten").arg(round + 1));
      QCOMPARE(flow.counters().Round, round + 1);
      QCOMPARE(flow.counters().Score, before + roundPoints);
      QCOMPARE(flow.counters().ElapsedSeconds, 0);
      QVERIFY(host.clockRuns);
      QVERIFY(host.handedOver.isEmpty());
    } else {
      QCOMPARE(host.messages.size(), 2);
      QCOMPARE(host.handedOver, QList<std::int32_t>{before + roundPoints});
    }
  }
};

QTEST_GUILESS_MAIN(RoundOutcomesTest)
#include "tst_roundoutcomes.moc"
