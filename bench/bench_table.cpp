// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Repaint, press and deal of both games against the floor of one plain copy of a table
// picture. Prints Google Benchmark's figures, then each median as a multiple of the floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>

#include "MainWindow.h"
#include "PeaksTable.h"
#include "TriangleTable.h"

namespace {

// A window of each game with a dealt table; the clock and the dialogs are kept out.
template <class Table>
struct Game {
  std::unique_ptr<MainWindow> window;
  Table* table = nullptr;

  explicit Game(const GameInfo& game) {
    window = std::make_unique<MainWindow>(game);
    window->setRoundMessageHandler([](const QString&) {});
    window->setBestListHandler([](std::int32_t) { return false; });
    window->show();
    window->clock().stop();
    table = static_cast<Table*>(window->table());
  }
};

// A left press at a point of the table, as the platform delivers it.
void Press(QWidget* table, QPoint point) {
  QMouseEvent press(QEvent::MouseButtonPress, point, table->mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(table, &press);
}

// A press on a place of the table as the keyboard's Space makes it: the place looked up
// among the table's places, then pressed.
void PressPlace(GameTable* table, int id) {
  for (const TableSpot& place : table->spots()) {
    if (place.Id == id && place.Pressable) {
      table->pressSpot(place.Id);
      return;
    }
  }
}

// Made on first use and released before the application object goes.
std::unique_ptr<Game<TriangleTable>> triangle;
std::unique_ptr<Game<PeaksTable>> peaks;

Game<TriangleTable>& Triangle() {
  if (!triangle)
    triangle = std::make_unique<Game<TriangleTable>>(TriangleGame());
  return *triangle;
}
Game<PeaksTable>& Peaks() {
  if (!peaks)
    peaks = std::make_unique<Game<PeaksTable>>(PeaksGame());
  return *peaks;
}

void Floor(benchmark::State& state) {
  QImage source(TableCanvasWidth, TableCanvasHeight, QImage::Format_RGB32);
  source.fill(Qt::white);
  QImage target(TableCanvasWidth, TableCanvasHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    std::memcpy(target.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
    benchmark::DoNotOptimize(target.bits());
    benchmark::ClobberMemory();
  }
}

void TriangleRepaintFresh(benchmark::State& state) {
  auto& g = Triangle();
  g.window->dealNextRound();
  for (auto _ : state)
    g.window->refresh();
}

// Half the triangle gone, a pile card and a triangle card selected, cards on the waste.
void TriangleRepaintMidGame(benchmark::State& state) {
  auto& g = Triangle();
  g.window->dealNextRound();
  TriangleRules& rules = g.table->rules();
  for (int n = 0; n < 10; ++n)
    rules.drawFromStock();
  TriangleTableState table = rules.state();
  for (int k = 16; k <= 28; ++k)
    table.Slots[k].State = k % 2 ? SlotEmpty : SlotOpen;
  table.Slots[22].Selected = 1;
  table.Slots[table.StockTop + 1].Selected = 1;
  rules.setState(table);
  g.window->refresh();
  for (auto _ : state)
    g.window->refresh();
}

// A press that selects and then unselects an open bottom card, each with its repaint.
void TrianglePress(benchmark::State& state) {
  auto& g = Triangle();
  g.window->dealNextRound();
  TriangleRules& rules = g.table->rules();
  int slot = 22;
  while (IsKing(rules.slot(slot).Value))
    ++slot;
  const TriangleGeometry::Place place = TriangleGeometry::TrianglePlaces[slot];
  for (auto _ : state)
    Press(g.table, {place.x + 35, place.y + 60});
}

// The same select and unselect, pressed by place as the keyboard and a screen reader press.
void TriangleKeyPress(benchmark::State& state) {
  auto& g = Triangle();
  g.window->dealNextRound();
  TriangleRules& rules = g.table->rules();
  int slot = 22;
  while (IsKing(rules.slot(slot).Value))
    ++slot;
  for (auto _ : state)
    PressPlace(g.table, slot);
}

void TriangleDeal(benchmark::State& state) {
  auto& g = Triangle();
  for (auto _ : state)
    g.table->rules().deal();
}

void PeaksRepaintFresh(benchmark::State& state) {
  auto& g = Peaks();
  g.window->dealNextRound();
  for (auto _ : state)
    g.window->refresh();
}

void PeaksRepaintMidGame(benchmark::State& state) {
  auto& g = Peaks();
  g.window->dealNextRound();
  PeaksTableState table = g.table->rules().state();
  for (int k = 19; k <= 28; k += 2)
    table.Slots[k].State = SlotEmpty;
  for (int k = 10; k <= 18; k += 3)
    table.Slots[k].State = SlotOpen;
  table.StockCount = 12;
  g.table->rules().setState(table);
  g.window->refresh();
  for (auto _ : state)
    g.window->refresh();
}

// A press on the top stock card: a miss, a draw and its repaint. The stock is refilled
// outside the timing whenever it runs out.
void PeaksPress(benchmark::State& state) {
  auto& g = Peaks();
  g.window->dealNextRound();
  PeaksRules& rules = g.table->rules();
  for (auto _ : state) {
    if (rules.stockCount() < 2) {
      state.PauseTiming();
      g.window->dealNextRound();
      state.ResumeTiming();
    }
    const PeaksGeometry::Place stock = PeaksGeometry::StockBackPlace(rules.stockCount());
    Press(g.table, {stock.x + 35, stock.y + 48});
  }
}

// The same stock press, by place.
void PeaksKeyPress(benchmark::State& state) {
  auto& g = Peaks();
  g.window->dealNextRound();
  PeaksRules& rules = g.table->rules();
  for (auto _ : state) {
    if (rules.stockCount() < 2) {
      state.PauseTiming();
      g.window->dealNextRound();
      state.ResumeTiming();
    }
    PressPlace(g.table, StockSpotId);
  }
}

void PeaksDeal(benchmark::State& state) {
  auto& g = Peaks();
  for (auto _ : state)
    g.table->rules().deal();
}

// Keeps each benchmark's median for the ratios printed at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  std::map<std::string, double> Medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
};

}  // namespace

#define TABLE_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)

TABLE_BENCHMARK(Floor);
TABLE_BENCHMARK(TriangleRepaintFresh);
TABLE_BENCHMARK(TriangleRepaintMidGame);
TABLE_BENCHMARK(TrianglePress);
TABLE_BENCHMARK(TriangleKeyPress);
TABLE_BENCHMARK(TriangleDeal);
TABLE_BENCHMARK(PeaksRepaintFresh);
TABLE_BENCHMARK(PeaksRepaintMidGame);
TABLE_BENCHMARK(PeaksPress);
TABLE_BENCHMARK(PeaksKeyPress);
TABLE_BENCHMARK(PeaksDeal);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.Medians["Floor"];
  if (floor > 0) {
    std::cout << "\nMedian as a multiple of the floor copy:\n" << std::fixed;
    for (const auto& [name, median] : reporter.Medians)
      std::cout << "  " << std::left << std::setw(24) << name << std::right << std::setw(9)
                << std::setprecision(1) << median << " us " << std::setw(7) << std::setprecision(2)
                << median / floor << "x\n";
  }
  benchmark::Shutdown();
  triangle.reset();
  peaks.reset();
  return 0;
}
