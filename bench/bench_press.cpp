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
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "DealNotation.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"
#include "Random.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

// The deals of tests/merovan_slow_deals.txt and tests/halvorin_slow_deals.txt that took
// the most CPU time to search (659 and 164 ms), neither winnable.
constexpr const char* MerovanSlowest =
    "4s 5c 6h Jd Jh 5s Qs Td Kc 8h 3c 7c Ac Js 7s Tc 5h 9c Qc 6d 4c 7d Ah 8s 4d Jc 8c Th 4h 9h "
    "Ad Ks 3s 9s Kd 8d 9d Kh 5d 6c Qh 3d Qd Ts 6s 7h 2s 3h As 2h 2c 2d";
constexpr const char* HalvorinSlowest =
    "6d Ad Th 8d 2d 4d Jd 6s 5h 5s 7d Jc 8s 5d 3h 9h 3d 2h 2c 7h Kd Kh Ac Qh Js 9s Qs 7c Kc Td "
    "6c 5c Qd 3s As 7s 8c Ts 9c 4c 9d Jh 4h 2s Ah 6h Ks 4s Qc 8h Tc 3c";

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
  window.setBestListHandler([](std::int32_t) { return false; });
  window.clock().setInterval(INT_MAX);
  window.flow().dealFirstRoundFrom(parsed.dealt);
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
  if (!agree.ok() || help == nullptr || !help->session().consented()) {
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
    const bool searching = help->session().searching();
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
