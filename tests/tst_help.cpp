// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The help window ("Lösbar?", F2) and games dealt from a line, on the real window
// (offscreen).
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <memory>

#include "DealNotation.h"
#include "HelpPlacement.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"
#include "RandomDeals.h"
#include "ScoreFile.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

constexpr const char* TriangleWon =
    "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As "
    "2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc";
constexpr const char* TriangleLost =
    "Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Qc 7h 6h 3h "
    "Th 2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Ks";
constexpr const char* PeaksWon =
    "Qs Ks As 6h 7h 8h 9h Th Jh Td Jd Qh Kh Ah 2h 3h 4h 5h Kd Ad 2d 3d 4d 5d 6d 7d 8d 9d Qd "
    "Ac 2s 2c 3s 3c 4s 4c 5s 5c 6s 6c 7s 7c 8s 8c 9s 9c Ts Tc Js Jc Qc Kc";
constexpr const char* PeaksLost =
    "5d 9d Qd Kd 5h 9h Qh Kh 5s 8s 9s Qs Ks 5c 8c 9c Qc Kc 6d 6h 6s 6c 7d 7h 7s 7c 8d 8h Ad "
    "Ah As Ac 2d 2h 2s 2c 3d 3h 3s 3c 4d 4h 4s 4c Td Th Ts Tc Jd Jh Js Jc";
// The slowest search of the slow-deal fixture, about a second.
constexpr const char* TriangleSlow =
    "8d Qd Jh Td 2h As Jd Ah 3h 4d 5s 9s 7s 7c 8h 6c Js 3d 3c 3s Jc 8c 9d 4s 7d Qh Kh 9c 6h 2d "
    "Qs Ad Tc Qc 2s Ts 5d 5h Kc Kd 4h 6d 7h 4c 5c 8s Ks Th Ac 6s 9h 2c";

enum class Kind { Triangle, Peaks };

const SolverGame& SolvingOf(Kind kind) {
  return kind == Kind::Triangle ? TriangleSolving() : PeaksSolving();
}

// The real window, its first round dealt from a line or from a seed; the clock never
// ticks, so points come from presses alone.
struct Game {
  ClockRandom random;
  std::unique_ptr<MainWindow> window;
  QStringList messages;
  QList<std::int32_t> handedToBestList;

  Game(Kind kind, const QString& line, std::uint64_t seed = 1) {
    random.seed(seed);
    window = std::make_unique<MainWindow>(kind == Kind::Triangle ? TriangleGame() : PeaksGame(),
                                          &random);
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->setBestListHandler([this](std::int32_t pending) {
      handedToBestList << pending;
      return false;
    });
    window->clock().setInterval(INT_MAX);
    if (!line.isEmpty()) {
      const ParsedDeal parsed = ParseDeal(SolvingOf(kind), line.toStdString());
      window->flow().dealFirstRoundFrom(parsed.dealt);
    }
    window->show();
  }
  HelpWindow* help() const { return window->help(); }
  template <class Widget>
  Widget* part(const char* name) const {
    return help()->findChild<Widget*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const { return part<QLabel>(name)->text(); }
  QWidget* mark() const { return window->table()->findChild<QWidget*>("moveMark"); }
  // F2 on the game window, the consent box answered with `button` when one comes.
  QString pressF2(const QString& button) const {
    ModalAnswer answer([&](QWidget* modal) {
      for (QPushButton* choice : modal->findChildren<QPushButton*>()) {
        if (choice->text() == button)
          choice->click();
      }
    });
    QTest::keyClick(window.get(), Qt::Key_F2);
    return answer.failure();
  }
  // Presses what a move of the solvers' notation presses, as the mouse would.
  void play(const QString& move) const {
    GameTable* table = window->table();
    if (move == "D" || move == "R") {
      if (table->hasDrawKey()) {
        table->drawByKey();
      } else {
        for (const TableSpot& spot : table->spots())
          if (spot.Id == StockSpotId)
            table->pressSpot(spot.Id);
      }
    } else {
      // A card kept selected ("sQd") is one press; the first card of a later pair with it
      // may lie under others, and only the second is pressed then.
      for (const QString& card : (move.startsWith('s') ? move.mid(1) : move).split('+')) {
        const CardValue value = *ParseCard(card.toStdString());
        for (const TableSpot& spot : table->spots()) {
          if (spot.Pressable && spot.Value == value) {
            table->pressSpot(spot.Id);
            break;
          }
        }
      }
    }
    // A round's end is acted on once the press's handler has returned.
    QCoreApplication::sendPostedEvents();
  }
};

QString SolutionOf(Kind kind, const QString& line) {
  const ParsedDeal parsed = ParseDeal(SolvingOf(kind), line.toStdString());
  const SolveResult result = kind == Kind::Triangle ? TriangleSolver().solve(parsed.dealt)
                                                    : PeaksSolver().solve(parsed.dealt);
  return QString::fromStdString(FormatMoves(result.moves));
}

// The Tab order of the game window's controls, from the first.
QStringList TabOrder(QWidget* window) {
  QStringList names;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible())
      names << w->objectName();
  }
  return names;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class HelpTest : public QObject {
  Q_OBJECT

  QTemporaryDir dataHome_;

 private slots:
  // A data folder of its own, so the score file written here meets no other test.
  void initTestCase() {
    QVERIFY(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
  }

  // --deal's cards lie exactly as the line says; the window's verdicts, the next move
  // marked on the table around its card, the whole line and the deal line for it.
  void fixedDeal_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("winnable");
    QTest::addColumn<QString>("nextMove");
    QTest::addColumn<QString>("spokenMove");
    QTest::newRow("Merovan, won by a king of the bottom row first")
        << Kind::Triangle << TriangleWon << true << "Ks"
        << "Pik König";
    QTest::newRow("Merovan, lost") << Kind::Triangle << TriangleLost << false << ""
                                   << "";
    QTest::newRow("Halvorin, won from the base row") << Kind::Peaks << PeaksWon << true << "Kd"
                                                     << "Karo König";
    QTest::newRow("Halvorin, lost") << Kind::Peaks << PeaksLost << false << ""
                                    << "";
  }
  void fixedDeal() {
    QFETCH(Kind, kind);
    QFETCH(QString, line);
    QFETCH(bool, winnable);
    QFETCH(QString, nextMove);
    QFETCH(QString, spokenMove);
    Game game(kind, line);
    const QImage before = game.window->table()->composed();
    QSignalSpy searched(&game.help()->session(), &HelpSession::searchEnded);
    QSignalSpy dealt(&game.help()->session(), &HelpSession::dealAnswered);
    QCOMPARE(game.pressF2("&Ja"), QString());
    QVERIFY(game.help()->isVisible());
    QVERIFY(game.help()->session().searching());
    QCOMPARE(game.text("verdict"), "Suche läuft …");
    QVERIFY(searched.wait(10000));
    QCOMPARE(searched.at(0).at(0).toBool(), false);
    QCOMPARE(game.text("verdict"), winnable ? "Diese Runde ist noch zu gewinnen."
                                            : "Diese Runde ist nicht mehr zu gewinnen.");
    QCOMPARE(game.text("nextMove"), winnable ? "Nächster Zug: " + nextMove : QString());
    // A screen reader hears the move in the table's card names, the label read and the
    // answer said by itself as a notification shown.
    QCOMPARE(game.part<QLabel>("nextMove")->accessibleName(),
             winnable ? "Nächster Zug: " + spokenMove : QString());
    const QString verdict = game.text("verdict");
    // The last thing said: a Qt with announcements sends it as one, an older one shows it.
    QWidget* announcer = game.part<QWidget>("helpAnnouncer");
    QCOMPARE(announcer->accessibleName(),
             winnable ? verdict + " Nächster Zug: " + spokenMove + "." : verdict);
    QCOMPARE(announcer->size(), QSize(0, 0));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QVERIFY(announcer->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
#endif
    QCOMPARE(game.part<QPlainTextEdit>("solutionLine")->toPlainText(), SolutionOf(kind, line));
    QCOMPARE(game.part<QLineEdit>("dealLine")->text(), line);
    QVERIFY(game.part<QLineEdit>("dealLine")->isReadOnly());
    QCOMPARE(game.mark()->isVisible(), winnable);
    if (winnable) {
      QRect card;
      for (const TableSpot& spot : game.window->table()->spots())
        if (spot.Pressable && spot.Value == *ParseCard(nextMove.toStdString()))
          card = spot.Rect;
      QVERIFY(!card.isNull());
      QVERIFY(game.mark()->geometry().contains(card));
      QVERIFY(card.contains(game.mark()->geometry().center()));
    }
    // The mark lies over the table; the composed table is the mouse player's picture.
    QCOMPARE(game.window->table()->composed(), before);
    if (dealt.isEmpty())
      QVERIFY(dealt.wait(10000));
    QCOMPARE(game.text("dealVerdict"),
             winnable ? "Von Anfang an zu gewinnen." : "Von Anfang an nicht zu gewinnen.");
  }

  // After each move the window searches again; following its next moves clears the round.
  void followingTheHelpClearsTheRound_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("line");
    QTest::newRow("Merovan") << Kind::Triangle << TriangleWon;
    QTest::newRow("Halvorin") << Kind::Peaks << PeaksWon;
  }
  void followingTheHelpClearsTheRound() {
    QFETCH(Kind, kind);
    QFETCH(QString, line);
    Game game(kind, line);
    QCOMPARE(game.pressF2("&Ja"), QString());
    for (int move = 0; game.messages.isEmpty() && move < 60; ++move) {
      // A pair's first press starts a search that its second calls off; the answer counts
      // once the search of the table as it lies now has ended.
      QTRY_VERIFY_WITH_TIMEOUT(!game.help()->session().searching(), 10000);
      QCOMPARE(game.text("verdict"), "Diese Runde ist noch zu gewinnen.");
      game.play(game.text("nextMove").remove("Nächster Zug: "));
    }
    QCOMPARE(game.messages, QStringList{"Runde 2 starten"});
    QVERIFY(game.text("roundsText").startsWith("Runde 1: "));
  }

  // A press while a search runs calls it off, and the search for the new position starts.
  void aPressCallsOffTheSearch() {
    Game game(Kind::Triangle, TriangleSlow);
    QSignalSpy searched(&game.help()->session(), &HelpSession::searchEnded);
    QCOMPARE(game.pressF2("&Ja"), QString());
    QVERIFY(game.help()->session().searching());
    game.play("D");
    QVERIFY(game.help()->session().searching());
    QCOMPARE(game.text("verdict"), "Suche läuft …");
    // Closing the window calls off the new search too: its answer would take a second
    // here and half a minute in the sanitizer build.
    QCOMPARE(game.pressF2("&Ja"), "no modal box came");
    QVERIFY(!game.help()->session().searching());
    QTRY_COMPARE_WITH_TIMEOUT(searched.size(), 2, 20000);
    QCOMPARE(searched.at(0).at(0).toBool(), true);
  }

  // The question comes before anything about the round in play, once per game; "Nein"
  // leaves the rounds so far, and "Neues Spiel" asks again.
  void consentOncePerGame() {
    Game game(Kind::Triangle, QString(), 5);
    QCOMPARE(game.pressF2("&Nein"), QString());
    QVERIFY(game.help()->isVisible());
    QVERIFY(!game.part<QWidget>("currentRound")->isVisible());
    QCOMPARE(game.text("roundsText"), "Noch keine Runde beendet.");
    QVERIFY(!game.window->flow().keptOffBestList());
    QVERIFY(!game.mark()->isVisible());
    QCOMPARE(game.pressF2("&Ja"), "no modal box came");  // F2 closes the window
    QVERIFY(!game.help()->isVisible());
    QCOMPARE(game.pressF2("&Ja"), QString());
    QVERIFY(game.part<QWidget>("currentRound")->isVisible());
    QVERIFY(game.window->flow().keptOffBestList());
    // Esc in the help window closes it alone.
    QTest::keyClick(game.help(), Qt::Key_Escape);
    QVERIFY(!game.help()->isVisible());
    QVERIFY(game.window->isVisible());
    QCOMPARE(game.pressF2("&Ja"), "no modal box came");
    QVERIFY(game.help()->isVisible());
    // F2 in the help window closes it too.
    QTest::keyClick(game.help(), Qt::Key_F2);
    QVERIFY(!game.help()->isVisible());
    game.window->newGame();
    QVERIFY(!game.window->flow().keptOffBestList());
    QCOMPARE(game.pressF2("&Nein"), QString());
    QVERIFY(!game.part<QWidget>("currentRound")->isVisible());
  }

  // Finished rounds: points, how each ended and whether its deal could be won, shown
  // without the question.
  void roundsSoFar() {
    Game game(Kind::Triangle, TriangleWon);
    for (const QString& move : SolutionOf(Kind::Triangle, TriangleWon).split(' '))
      game.play(move);
    QCOMPARE(game.messages, QStringList{"Runde 2 starten"});
    const std::int32_t points = game.window->counters().Score;
    QCOMPARE(game.pressF2("&Nein"), QString());
    // The deal's answer may come while the question is open.
    QTRY_COMPARE_WITH_TIMEOUT(
        game.text("roundsText"),
        QStringLiteral("Runde 1: %1 Punkte, Dreieck geräumt, +500; von Anfang an zu gewinnen")
            .arg(points),
        10000);
  }

  // A game played with help, or dealt from a line, ends as usual but hands nothing to the
  // best list, whose file stays as it was; the same game without them does hand its points.
  void helpGamesStayOffTheBestList_data() {
    QTest::addColumn<bool>("withHelp");
    QTest::addColumn<bool>("fromLine");
    QTest::addColumn<bool>("ranked");
    QTest::newRow("with help") << true << false << false;
    QTest::newRow("dealt from a line") << false << true << false;
    QTest::newRow("neither") << false << false << true;
  }
  void helpGamesStayOffTheBestList() {
    QFETCH(bool, withHelp);
    QFETCH(bool, fromLine);
    QFETCH(bool, ranked);
    // A seed whose first deal can be won.
    std::uint64_t seed = 1;
    QString line;
    for (;; ++seed) {
      line = QString::fromStdString(
          FormatDeal(TriangleSolving(), RandomDeals(TriangleSolving(), seed).next()));
      if (!SolutionOf(Kind::Triangle, line).isEmpty())
        break;
    }
    Game game(Kind::Triangle, fromLine ? line : QString(), seed);
    const QString file = game.window->dataFolder() + "/mrv.ini";
    QFile::remove(file);
    {
      QFile score(file);
      QVERIFY(score.open(QIODevice::WriteOnly));
      score.write("[Merovan]\r\n1=" + FormatBestRow({120, "01.01.2026", "Ann"}).toUtf8() + "\r\n");
    }
    QFile score(file);
    QVERIFY(score.open(QIODevice::ReadOnly));
    const QByteArray bytes = score.readAll();
    score.close();
    if (withHelp) {
      QCOMPARE(game.pressF2("&Ja"), QString());
      QTest::keyClick(game.help(), Qt::Key_F2);
    }
    game.window->flow().setCounters({0, 3, 0});
    for (const QString& move : SolutionOf(Kind::Triangle, line).split(' '))
      game.play(move);
    QVERIFY(game.messages.isEmpty());
    QCOMPARE(game.handedToBestList.size(), ranked ? 1 : 0);
    if (ranked)
      QVERIFY(game.handedToBestList.front() > 0);
    QVERIFY(score.open(QIODevice::ReadOnly));
    QCOMPARE(score.readAll(), bytes);
  }

  // Where the help window goes (frames in screen pixels; the table and the left band's
  // controls as the game window lays them out).
  void placement_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("game");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("room on the right")
        << QRect(0, 0, 1920, 1080) << QRect(452, 222, 1016, 635) << QPoint(1476, 222);
    QTest::newRow("room on the left only")
        << QRect(0, 0, 1920, 1080) << QRect(800, 222, 1016, 635) << QPoint(430, 222);
    QTest::newRow("no room beside: the corner over the least of the table")
        << QRect(0, 0, 1600, 1000) << QRect(292, 182, 1016, 635) << QPoint(1238, 0);
    QTest::newRow("the least of the table would cover the left band: right of the band")
        << QRect(0, 0, 1280, 800) << QRect(264, 82, 1016, 635) << QPoint(426, 0);
    QTest::newRow("a free area not at the origin")
        << QRect(100, 30, 1500, 970) << QRect(392, 212, 1016, 635) << QPoint(1238, 30);
  }
  void placement() {
    QFETCH(QRect, area);
    QFETCH(QRect, game);
    QFETCH(QPoint, expected);
    const QPoint client = game.topLeft() + QPoint(1, 25);
    const QRect table(client + QPoint(169, 0), QSize(845, 610));
    const QRect controls(client + QPoint(8, 24), QSize(153, 356));
    const QSize size(362, 445);
    const QPoint place = HelpWindowPlace(size, game, table, {controls}, area);
    QCOMPARE(place, expected);
    QVERIFY(area.contains(QRect(place, size)));
    QVERIFY(!QRect(place, size).intersects(controls));
  }

  // A mouse player who never presses F2 sees nothing new, and the controls' Tab order is
  // the same with the help window open.
  void nothingNewWithoutF2() {
    Game game(Kind::Triangle, QString(), 3);
    const QStringList order = TabOrder(game.window.get());
    QVERIFY(order.contains("newGameButton"));
    game.play("D");
    QVERIFY(!game.help()->isVisible());
    QVERIFY(!game.mark()->isVisible());
    QCOMPARE(game.pressF2("&Ja"), QString());
    QCOMPARE(TabOrder(game.window.get()), order);
  }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
