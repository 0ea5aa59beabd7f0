// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The places the keyboard and a screen reader see, kept by the table from move to move:
// after each move they are what a table made afresh from the same position lists, and
// the table tells exactly the places that differ.
#include <QtTest>
#include <memory>

#include "FakeRandom.h"
#include "FlowCounters.h"
#include "MainWindow.h"
#include "PeaksTable.h"
#include "TriangleTable.h"

namespace {

enum class Kind { Triangle, Peaks };

// Moves besides a press on a place: "Ziehen" (Merovan) and the next round's deal.
constexpr int DrawMove = -1;
constexpr int DealMove = -2;

QString Text(const TableSpot& spot) {
  return QStringLiteral("%1 \"%2\" value %3 rect %4,%5 %6%7%8%9")
      .arg(spot.Id)
      .arg(spot.Name)
      .arg(spot.Value)
      .arg(spot.Rect.x())
      .arg(spot.Rect.y())
      .arg(spot.Pressable ? "pressable " : "")
      .arg(spot.Selected ? "selected " : "")
      .arg(spot.Covered ? "covered " : "")
      .arg(spot.Takeable ? "takeable" : "");
}

QString Text(const std::optional<TableSpot>& spot) {
  return spot ? Text(*spot) : QStringLiteral("none");
}

std::optional<TableSpot> Find(const QList<TableSpot>& spots, int id) {
  for (const TableSpot& spot : spots) {
    if (spot.Id == id)
      return spot;
  }
  return std::nullopt;
}

// Empty when `a` and `b` list the same places; else the first that differs.
QString Difference(const QList<TableSpot>& a, const QList<TableSpot>& b) {
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::optional<TableSpot> x = i < a.size() ? std::optional(a[i]) : std::nullopt;
    const std::optional<TableSpot> y = i < b.size() ? std::optional(b[i]) : std::nullopt;
    if (x != y)
      return QStringLiteral("at %1: %2 / %3").arg(i).arg(Text(x), Text(y));
  }
  return {};
}

// Whether the ids of `changes` found in `spots` come in the order of `spots`.
bool InOrderOf(const QList<SpotChange>& changes, const QList<TableSpot>& spots) {
  qsizetype last = -1;
  for (const SpotChange& change : changes) {
    for (qsizetype i = 0; i < spots.size(); ++i) {
      if (spots[i].Id != change.Id)
        continue;
      if (i < last)
        return false;
      last = i;
    }
  }
  return true;
}

// The real window on a deal of zeros, where slot k holds card k, every round alike.
// Merovan: the bottom row 22..28 is Herz Neun, Zehn, Bube, Dame, König, Pik Ass, Zwei;
// the stock's top Kreuz Dame, the waste Kreuz König. Halvorin: the base row 19..28 is
// Herz Sechs to König, Pik Ass and Zwei, the waste Kreuz König.
struct Game {
  ScriptedRandom random;
  std::unique_ptr<MainWindow> window;
  QStringList described;

  explicit Game(Kind kind)
      : window(std::make_unique<MainWindow>(kind == Kind::Triangle ? TriangleGame() : PeaksGame(),
                                            &random)) {
    window->setRoundMessageHandler([](const QString&) {});
    window->setBestListHandler([](std::int32_t) { return false; });
    window->show();
    QObject::connect(window->table(), &GameTable::actionDescribed,
                     [this](const QString& text) { described << text; });
  }
  GameTable* table() const { return window->table(); }

  // The places a table of the same game lists at its first asking, from this position.
  QList<TableSpot> fromScratch() const {
    QWidget panel;
    ScriptedRandom unused;
    if (auto* triangle = qobject_cast<TriangleTable*>(table())) {
      TriangleTable fresh(unused, &panel);
      fresh.rules().setState(triangle->rules().state());
      return fresh.spots();
    }
    PeaksTable fresh(unused, &panel);
    fresh.rules().setState(static_cast<PeaksTable*>(table())->rules().state());
    return fresh.spots();
  }

  void play(int move) {
    if (move == DealMove)
      window->dealNextRound();
    else if (move == DrawMove)
      table()->drawByKey();
    else
      table()->pressSpot(move);
    Settle();
  }
};

QList<int> Repeated(int move, int times) {
  return QList<int>(times, move);
}

}  // namespace

class TableSpotsTest : public QObject {
  Q_OBJECT

 private slots:
  void movesUpdateTheSpotsTheyChange_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("moves");
    // What the last move's description holds, to show that the moves did what the row
    // says; none for a deal, which lays the first deal's table again.
    QTest::addColumn<QString>("said");

    const Kind merovan = Kind::Triangle;
    QTest::newRow("Merovan: a selection") << merovan << QList<int>{22} << "Herz Neun ausgewählt";
    QTest::newRow("Merovan: a selection let go")
        << merovan << QList<int>{22, 22} << "Herz Neun nicht mehr ausgewählt";
    QTest::newRow("Merovan: a third card while two do not fit")
        << merovan << QList<int>{22, 23, 24} << "passt nicht";
    QTest::newRow("Merovan: a king") << merovan << QList<int>{26} << "Herz König entfernt";
    // Slots 19 and 20 lie under the queen, the king and the ace.
    QTest::newRow("Merovan: a pair that frees cards")
        << merovan << QList<int>{26, 25, 27} << "frei: Herz Sechs und Herz Sieben";
    QTest::newRow("Merovan: a pair with the stock's top")
        << merovan << QList<int>{27, StockSpotId} << "Talon: Kreuz Bube";
    QTest::newRow("Merovan: the king on the waste")
        << merovan << QList<int>{WasteSpotId} << "Ablage leer";
    QTest::newRow("Merovan: a draw") << merovan << QList<int>{DrawMove} << "Ablage: Kreuz Dame";
    QTest::newRow("Merovan: a selected card a draw covers")
        << merovan << QList<int>{DrawMove, WasteSpotId, DrawMove} << "darunter ausgewählt";
    // A draw and its card selected, the 22 draws that empty the stock, a card of the
    // triangle selected, then the turn.
    const QList<int> throughTheStock =
        QList<int>{DrawMove, WasteSpotId} + Repeated(DrawMove, 22) + QList<int>{22, DrawMove};
    QTest::newRow("Merovan: the waste turned, a selected card in it")
        << merovan << throughTheStock << "Ablage umgedreht";
    QTest::newRow("Merovan: a deal after play")
        << merovan << QList<int>{26, 22, DrawMove, DealMove} << "";
    // A move that changes nothing is not followed by a composition; the deal after it
    // still lays out every place.
    QTest::newRow("Merovan: a deal after a press that changed nothing")
        << merovan << QList<int>{22, 23, 24, DealMove} << "";

    const Kind halvorin = Kind::Peaks;
    QTest::newRow("Halvorin: a play") << halvorin << QList<int>{25} << "Herz Dame auf der Ablage";
    // Slot 16 lies under the queen and the king.
    QTest::newRow("Halvorin: a play that turns a card up")
        << halvorin << QList<int>{25, 26} << "aufgedeckt: Herz Drei";
    QTest::newRow("Halvorin: no fit") << halvorin << QList<int>{19} << "passt nicht";
    QTest::newRow("Halvorin: a press on the waste")
        << halvorin << QList<int>{WasteSpotId} << "daneben";
    QTest::newRow("Halvorin: a draw") << halvorin << QList<int>{StockSpotId} << "Talon: 22 Karten";
    QTest::newRow("Halvorin: the stock drawn empty")
        << halvorin << Repeated(StockSpotId, 23) << "Talon leer";
    QTest::newRow("Halvorin: a deal after play")
        << halvorin << QList<int>{25, 26, StockSpotId, DealMove} << "";
    QTest::newRow("Halvorin: a deal after a press that changed nothing")
        << halvorin << QList<int>{25, 19, DealMove} << "";
  }
  void movesUpdateTheSpotsTheyChange() {
    QFETCH(Kind, kind);
    QFETCH(QList<int>, moves);
    QFETCH(QString, said);
    Game g(kind);
    QVERIFY(QTest::qWaitForWindowExposed(g.window.get()));
    const QList<TableSpot> dealt = g.table()->spots();
    QCOMPARE(Difference(dealt, g.fromScratch()), QString());

    QList<SpotChange> changing, changed;
    bool listedAsBefore = true;
    QList<TableSpot> before;
    connect(g.table(), &GameTable::spotsChanging, this, [&](const QList<SpotChange>& changes) {
      // The reader announces the places that go while the list still holds them.
      listedAsBefore = listedAsBefore && g.table()->spots() == before;
      changing << changes;
    });
    connect(g.table(), &GameTable::spotsChanged, this,
            [&](const QList<SpotChange>& changes) { changed << changes; });

    for (qsizetype step = 0; step < moves.size(); ++step) {
      const QString where = QStringLiteral("move %1 (%2)").arg(step).arg(moves[step]);
      before = g.table()->spots();
      changing.clear();
      changed.clear();
      g.play(moves[step]);
      const QList<TableSpot> after = g.table()->spots();
      QVERIFY2(Difference(after, g.fromScratch()).isEmpty(),
               qPrintable(where + QStringLiteral(": ") + Difference(after, g.fromScratch())));

      QVERIFY2(listedAsBefore, qPrintable(where));
      QCOMPARE(changed.size(), changing.size());
      QSet<int> told;
      for (qsizetype i = 0; i < changed.size(); ++i) {
        const SpotChange& change = changed[i];
        QVERIFY2(!told.contains(change.Id), qPrintable(where));
        told << change.Id;
        QCOMPARE(changing[i].Id, change.Id);
        QVERIFY2(change.Before == Find(before, change.Id) && change.After == Find(after, change.Id),
                 qPrintable(QStringLiteral("%1: place %2 told as %3 -> %4")
                                .arg(where)
                                .arg(change.Id)
                                .arg(Text(change.Before), Text(change.After))));
        QVERIFY2(change.Before != change.After, qPrintable(where));
      }
      for (const QList<TableSpot>& list : {before, after}) {
        for (const TableSpot& spot : list) {
          if (Find(before, spot.Id) != Find(after, spot.Id))
            QVERIFY2(told.contains(spot.Id),
                     qPrintable(QStringLiteral("%1: place %2 not told: %3 -> %4")
                                    .arg(where)
                                    .arg(spot.Id)
                                    .arg(Text(Find(before, spot.Id)), Text(Find(after, spot.Id)))));
        }
      }
      QVERIFY2(InOrderOf(changed, before) && InOrderOf(changed, after), qPrintable(where));
    }

    if (moves.last() == DealMove) {
      QCOMPARE(Difference(g.table()->spots(), dealt), QString());
    } else {
      QVERIFY(!g.described.isEmpty());
      QVERIFY2(g.described.last().contains(said), qPrintable(g.described.last()));
    }
  }
};

QTEST_MAIN(TableSpotsTest)
#include "tst_tablespots.moc"
