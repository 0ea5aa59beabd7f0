// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// bench_press [PRESSES] [MEROVAN_LINE] [HALVORIN_LINE]: how fast the table answers a press
// while the help window searches. Each game's real window (offscreen) is dealt the line,
// by default the slowest deal known to its solver; the help window is opened and agreed
// to, and then PRESSES (40) mouse presses go to the table one at a time, each a while
// after the last, so that the search the last one started is well under way. Each press
// is timed from the moment it is posted until the table has composed its answer; prints
// the median and the max against a frame at 60 Hz, and how many presses met a running
// search.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "DealNotation.h"
#include "DealOption.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"
#include "Random.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

// The slowest deal of tests/merovan_slow_deals.txt, about a second of search.
constexpr const char* MerovanSlowest =
    "8d Qd Jh Td 2h As Jd Ah 3h 4d 5s 9s 7s 7c 8h 6c Js 3d 3c 3s Jc 8c 9d 4s 7d Qh Kh 9c 6h 2d "
    "Qs Ad Tc Qc 2s Ts 5d 5h Kc Kd 4h 6d 7h 4c 5c 8s Ks Th Ac 6s 9h 2c";
// The slowest Halvorin deal of seed 1's first 30,000: 638,394 positions, not winnable.
constexpr const char* HalvorinSlowest =
    "Kh 8c Jh 9c 6d 2h Qs 9h 7h 5d Ad 2s Ac Qd 7s Td Qh As 2c Jc Kd 2d 7c 9d 3h 3s Tc Ks 5s 4d "
    "6s Th 9s 7d Ah 6h 4s Qc 8d 8s 5c 4h 4c 8h Kc Ts 3c Js 5h Jd 6c 3d";

constexpr double FrameMs = 1000.0 / 60.0;
// Time given to each search before the next press, in milliseconds.
constexpr int SearchHeadStart = 150;

// Clicks "Ja" on the consent box as soon as it is up.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The places a press may go to: for Merovan one open card, pressed again and again, which
// selects and lets go of it in turn; for Halvorin the stock, which turns its next card.
QPoint PressPoint(GameTable* table, bool useStock) {
  for (const TableSpot& spot : table->spots()) {
    if (useStock ? spot.Id == StockSpotId : (spot.Pressable && spot.Id < StockSpotId))
      return spot.Rect.center();
  }
  return {};
}

bool Measure(const char* name, const GameInfo& game, const SolverGame& solving, const char* line,
             int presses) {
  const ParsedDeal parsed = ParseDeal(solving, line);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", name, parsed.error.c_str());
    return false;
  }
  ClockRandom random;
  random.seed(1);
  MainWindow window(game, &random);
  window.setRoundMessageHandler([](const QString&) {});
  window.setBestListHandler([](std::int32_t&) {});
  window.clock().setInterval(INT_MAX);
  window.flow().dealFirstRoundFrom(SlotCardsOf(parsed.dealt));
  window.show();
  // The help window asks first whether the game may go on without a place in the list.
  const ModalAnswer agree([](QWidget* modal) {
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("&Ja"))
        button->click();
    }
  });
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(&window, &f2);
  HelpWindow* help = window.help();
  if (!agree.ok() || help == nullptr || !help->consented()) {
    std::fprintf(stderr, "%s: the help window did not open (%s)\n", name,
                 qPrintable(agree.failure()));
    return false;
  }
  GameTable* table = window.table();
  const bool useStock = !table->hasDrawKey();
  std::vector<double> times;
  std::vector<double> duringSearch;  // the presses that met a running search
  for (int n = 0; n < presses; ++n) {
    Wait(SearchHeadStart);
    const QPoint point = PressPoint(table, useStock);
    if (point.isNull())
      break;
    const bool searching = help->searching();
    QEventLoop composed;
    QObject::connect(table, &GameTable::composedAnew, &composed, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QApplication::postEvent(
        table, new QMouseEvent(QEvent::MouseButtonPress, point, table->mapToGlobal(point),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // A press that changes nothing composes nothing (the stock run out): the run ends.
    QTimer::singleShot(1000, &composed, &QEventLoop::quit);
    composed.exec();
    if (clock.elapsed() >= 1000)
      break;
    times.push_back(double(clock.nsecsElapsed()) / 1e6);
    if (searching)
      duringSearch.push_back(times.back());
  }
  if (times.empty()) {
    std::fprintf(stderr, "%s: no place to press\n", name);
    return false;
  }
  std::sort(times.begin(), times.end());
  std::sort(duringSearch.begin(), duringSearch.end());
  std::printf(
      "%s: press to composed table, %zu presses: median %.2f ms, max %.2f ms; the %zu "
      "during a search: max %.2f ms (a frame at 60 Hz: %.1f ms)\n",
      name, times.size(), times[times.size() / 2], times.back(), duringSearch.size(),
      duringSearch.empty() ? 0.0 : duringSearch.back(), FrameMs);
  window.close();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const char* merovan = argc > 2 ? argv[2] : MerovanSlowest;
  const char* halvorin = argc > 3 ? argv[3] : HalvorinSlowest;
  const bool ok = Measure("Merovan", TriangleGame(), TriangleSolving(), merovan, presses) &&
                  Measure("Halvorin", PeaksGame(), PeaksSolving(), halvorin, presses);
  return ok ? 0 : 1;
}
