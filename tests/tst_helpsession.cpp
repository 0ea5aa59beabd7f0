// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The help window's session without widgets (QCoreApplication): when it searches, which
// answer it takes, the rounds it lists and what it gives a screen reader. A scripted
// advisor stands in for a game's solver, so that each search ends when the test says.
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

#include "HelpSession.h"
#include "SpokenMove.h"

namespace {

// Shared by the test and its advisor's searches, which run on other threads.
struct Script {
  // The position on the table; each search of the table answers for the one it began at.
  std::atomic<int> position{1};
  // Searches of the table at the positions whose bits are set end (the others when called
  // off, unless they overlook it as a search may that has just found its answer).
  std::atomic<unsigned> released{0};
  std::atomic<bool> overlooksCallingOff{false};
  std::atomic<int> dealSearches{0};
  DealSlots deal{};
};

// A deal that differs from another by its first card alone.
DealSlots DealWith(CardValue first) {
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = CardValue(slot);
  std::swap(dealt[1], dealt[first]);
  return dealt;
}

class ScriptedAdvisor final : public RoundAdvisor {
 public:
  explicit ScriptedAdvisor(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  DealSlots dealNow() const override { return script_->deal; }
  QString dealLine(const DealSlots& dealt) const override {
    return QStringLiteral("deal %1").arg(dealt[1]);
  }
  // Position n: winnable where n is odd, its next move pressing place n.
  HelpSearch searchOfTable() const override {
    return [script = script_,
            position = script_->position.load()](const std::atomic<bool>& cancel) {
      while ((script->released >> position & 1) == 0 && !(cancel && !script->overlooksCallingOff))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      HelpAnswer answer;
      answer.cancelled = cancel && !script->overlooksCallingOff;
      answer.winnable = position % 2 == 1;
      if (answer.winnable) {
        answer.nextMove = QStringLiteral("Kd");
        answer.spokenMove = QStringLiteral("Karo König");
        answer.line = QStringLiteral("Kd D");
        answer.nextSpot = position;
      }
      return answer;
    };
  }
  // A deal can be won where its first card is odd.
  HelpSearch searchOfDeal(const DealSlots& dealt) const override {
    ++script_->dealSearches;
    return [first = dealt[1]](const std::atomic<bool>&) {
      HelpAnswer answer;
      answer.winnable = first % 2 == 1;
      return answer;
    };
  }
  QString endText(RoundStanding how, std::int32_t bonus) const override {
    return how == RoundStanding::Cleared ? QStringLiteral("geräumt, +%1").arg(bonus)
                                         : QStringLiteral("verloren");
  }

 private:
  std::shared_ptr<Script> script_;
};

struct Session {
  std::shared_ptr<Script> script = std::make_shared<Script>();
  HelpSession help{std::make_unique<ScriptedAdvisor>(script)};
  // No search is left waiting when a check failed before it was released.
  ~Session() { script->released = ~0U; }

  // A round dealt from a deal whose first card is `first`.
  void deal(DealKind kind, CardValue first) {
    script->deal = DealWith(first);
    help.roundDealt(kind);
  }
  // F2 with "Ja": what the window does.
  void openAgreed() {
    help.open();
    help.consent();
    help.searchTable();
  }
};

}  // namespace

class HelpSessionTest : public QObject {
  Q_OBJECT

 private slots:
  // The table is searched only while the window is open, the player has agreed and the
  // game is not over.
  void searchesOnlyWhenShown_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<int>("roundsFinished");
    QTest::addColumn<bool>("searches");
    QTest::newRow("open and agreed") << true << true << 0 << true;
    QTest::newRow("open and agreed, two rounds over") << true << true << 2 << true;
    QTest::newRow("open, not agreed") << true << false << 0 << false;
    QTest::newRow("agreed, closed") << false << true << 0 << false;
    QTest::newRow("open and agreed, game over") << true << true << RoundsPerGame << false;
  }
  void searchesOnlyWhenShown() {
    QFETCH(bool, open);
    QFETCH(bool, agreed);
    QFETCH(int, roundsFinished);
    QFETCH(bool, searches);
    Session s;
    s.deal(DealKind::FirstOfRun, 1);
    for (int round = 1; round <= roundsFinished; ++round) {
      s.help.roundFinished(round, RoundStanding::NothingFits, -10, 0);
      if (round < RoundsPerGame)
        s.deal(DealKind::NextRound, CardValue(round + 1));
    }
    if (open)
      s.help.open();
    if (agreed)
      s.help.consent();
    s.help.searchTable();
    QCOMPARE(s.help.searching(), searches);
    QCOMPARE(s.help.showsCurrentRound(), agreed && roundsFinished < RoundsPerGame);
    QCOMPARE(s.help.verdictText(), searches ? QStringLiteral("Suche läuft …") : QString());
    s.help.tableChanged();
    QCOMPARE(s.help.searching(), searches);
    s.help.close();
    QVERIFY(!s.help.searching());
  }

  // A move while a search runs calls it off; the answer taken is that of the table as it
  // lies now, even when the old search answers last and without having seen the call.
  void aMoveCallsOffTheSearch_data() {
    QTest::addColumn<bool>("overlooked");
    QTest::newRow("called off") << false;
    QTest::newRow("answers all the same") << true;
  }
  void aMoveCallsOffTheSearch() {
    QFETCH(bool, overlooked);
    Session s;
    s.script->overlooksCallingOff = overlooked;
    s.deal(DealKind::FirstOfRun, 1);
    QSignalSpy ended(&s.help, &HelpSession::searchEnded);
    s.openAgreed();
    s.script->position = 2;
    s.help.tableChanged();
    QVERIFY(s.help.searching());
    if (!overlooked)
      QTRY_COMPARE(ended.size(), 1);
    s.script->released = 1 << 2;
    QTRY_VERIFY(!s.help.searching());
    QCOMPARE(ended.size(), 1 + int(!overlooked));
    s.script->released = 1 << 1;
    QTRY_COMPARE(ended.size(), 2);
    QCOMPARE(ended.at(0).at(0).toBool(), !overlooked);
    QCOMPARE(ended.at(1).at(0).toBool(), false);
    QVERIFY(s.help.answer().has_value());
    // Position 2 cannot be won; position 1's answer would say it can.
    QCOMPARE(s.help.answer()->winnable, false);
    QCOMPARE(s.help.verdictText(), "Diese Runde ist nicht mehr zu gewinnen.");
    QCOMPARE(s.help.nextMoveText(), QString());
  }

  // Closing the window calls off the search; no answer comes for it.
  void closingCallsOffTheSearch() {
    Session s;
    s.deal(DealKind::FirstOfRun, 1);
    QSignalSpy ended(&s.help, &HelpSession::searchEnded);
    s.openAgreed();
    s.help.close();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(!s.help.answer().has_value());
  }

  // The rounds so far, each with its deal's answer once that came; each deal is searched
  // once however often it is shown, and only while the window is open.
  void roundsSoFar() {
    Session s;
    s.deal(DealKind::FirstOfRun, 3);
    QCOMPARE(s.help.roundsText(), "Noch keine Runde beendet.");
    s.help.roundFinished(1, RoundStanding::Cleared, 612, 500);
    s.deal(DealKind::NextRound, 4);
    s.help.roundFinished(2, RoundStanding::StockRunOut, -40, 0);
    s.deal(DealKind::NextRound, 3);
    QCOMPARE(s.script->dealSearches.load(), 0);
    QCOMPARE(s.help.roundsText(),
             "Runde 1: 612 Punkte, geräumt, +500; wird geprüft …\n"
             "Runde 2: -40 Punkte, verloren; wird geprüft …");
    QSignalSpy answered(&s.help, &HelpSession::dealAnswered);
    s.help.open();
    QTRY_COMPARE(answered.size(), 2);
    QCOMPARE(s.help.roundsText(),
             "Runde 1: 612 Punkte, geräumt, +500; von Anfang an zu gewinnen\n"
             "Runde 2: -40 Punkte, verloren; von Anfang an nicht zu gewinnen");
    // The third round was dealt the first round's cards: known already, not searched again.
    s.help.consent();
    QCOMPARE(s.help.dealVerdictText(), "Von Anfang an zu gewinnen.");
    QCOMPARE(s.help.dealLineText(), "deal 3");
    s.help.close();
    s.help.open();
    QCOMPARE(s.script->dealSearches.load(), 2);
  }

  // The last round's end finishes the game: nothing more about a round in play, and play
  // after it lists no further round. The next game starts over; the first deal of a run
  // keeps the rounds listed.
  void theGameEndsWithItsLastRound() {
    Session s;
    s.deal(DealKind::FirstOfRun, 1);
    s.help.consent();
    for (int round = 1; round <= RoundsPerGame; ++round) {
      QVERIFY(!s.help.gameOver());
      s.help.roundFinished(round, RoundStanding::NothingFits, 0, 0);
      if (round < RoundsPerGame)
        s.deal(DealKind::NextRound, CardValue(round + 1));
    }
    QVERIFY(s.help.gameOver());
    QVERIFY(!s.help.showsCurrentRound());
    s.help.roundFinished(RoundsPerGame, RoundStanding::NothingFits, 0, 0);
    QCOMPARE(s.help.rounds().size(), RoundsPerGame);
    s.deal(DealKind::FirstOfRun, 1);
    QVERIFY(!s.help.gameOver());
    QCOMPARE(s.help.rounds().size(), RoundsPerGame);
    s.deal(DealKind::NewGame, 1);
    QVERIFY(s.help.rounds().isEmpty());
    QVERIFY(!s.help.consented());
  }

  // The agreement is told once per game.
  void consentOncePerGame() {
    Session s;
    s.deal(DealKind::FirstOfRun, 1);
    QSignalSpy given(&s.help, &HelpSession::consentGiven);
    s.help.consent();
    s.help.consent();
    QCOMPARE(given.size(), 1);
    s.deal(DealKind::NextRound, 2);
    s.help.consent();
    QCOMPARE(given.size(), 1);
    s.deal(DealKind::NewGame, 3);
    s.help.consent();
    QCOMPARE(given.size(), 2);
  }

  // A screen reader is given the verdict and the next move in words with each answer for
  // a new position, and not again when the same position is searched again.
  void spokenAnswer() {
    Session s;
    s.deal(DealKind::FirstOfRun, 1);
    s.script->released = ~0U;
    QSignalSpy spoken(&s.help, &HelpSession::spokenAnswerChanged);
    QSignalSpy ended(&s.help, &HelpSession::searchEnded);
    s.openAgreed();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(spoken.size(), 1);
    QCOMPARE(spoken.at(0).at(0).toString(),
             "Diese Runde ist noch zu gewinnen. Nächster Zug: Karo König.");
    QCOMPARE(s.help.nextMoveText(), "Nächster Zug: Kd");
    // F2 twice: the same position, nothing new to say.
    s.help.close();
    s.help.open();
    s.help.searchTable();
    QTRY_COMPARE(ended.size(), 2);
    QCOMPARE(spoken.size(), 1);
    // A move to a position that reads the same is said again, so that the player hears
    // the search has ended.
    s.script->position = 3;
    s.help.tableChanged();
    QTRY_COMPARE(ended.size(), 3);
    QCOMPARE(spoken.size(), 2);
    s.script->position = 4;
    s.help.tableChanged();
    QTRY_COMPARE(ended.size(), 4);
    QCOMPARE(spoken.size(), 3);
    QCOMPARE(spoken.at(2).at(0).toString(), "Diese Runde ist nicht mehr zu gewinnen.");
  }

  // The solvers' moves in the table's German card names.
  void spokenMoves_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("D") << int(MoveKind::Draw) << 0 << 0 << "ziehen";
    QTest::newRow("R") << int(MoveKind::TurnWaste) << 0 << 0 << "Ablage umdrehen";
    QTest::newRow("Kd") << int(MoveKind::King) << 13 << 0 << "Karo König";
    QTest::newRow("9s+4c") << int(MoveKind::Pair) << 35 << 43 << "Pik Neun und Kreuz Vier";
    QTest::newRow("Th") << int(MoveKind::Play) << 23 << 0 << "Herz Zehn";
    QTest::newRow("-5h") << int(MoveKind::Unselect) << 18 << 0 << "Herz Fünf abwählen";
  }
  void spokenMoves() {
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenMove({MoveKind(kind), CardValue(first), CardValue(second)}), spoken);
  }
};

QTEST_GUILESS_MAIN(HelpSessionTest)
#include "tst_helpsession.moc"
