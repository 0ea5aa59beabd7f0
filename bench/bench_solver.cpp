// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// bench_solver GAME [COUNT [SEED]] [--jobs N] [--deals FILE] [--slowest N FILE]
//
// Solves COUNT deals (1500) of GAME (triangle or peaks) made by the game's own deal from
// SEED (20260517), or the deal lines of FILE with --deals, on N threads (1), and prints
// the time per search (on the clock, and in the CPU time of its thread, which other work
// on the machine does not inflate), the deals per second and the process's peak memory.
// One game per run, so the peak memory is that game's. --slowest keeps the N slowest deals with
// their times in FILE as deal lines under a comment each (slowest by positions searched), rewritten
// every 10,000 deals so that a long run can be stopped at any time.

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "LineReader.h"
#include "OrderedSolve.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "TriangleSolving.h"

namespace {

struct Figures {
  double mean = 0;
  double median = 0;
  double max = 0;
  double total = 0;
};

Figures Summarize(std::vector<double> ms) {
  Figures figures;
  if (ms.empty())
    return figures;
  std::sort(ms.begin(), ms.end());
  for (const double m : ms)
    figures.total += m;
  figures.mean = figures.total / static_cast<double>(ms.size());
  const std::size_t half = ms.size() / 2;
  figures.median = ms.size() % 2 == 1 ? ms[half] : (ms[half - 1] + ms[half]) / 2;
  figures.max = ms.back();
  return figures;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number > 0;
}

struct SlowDeal {
  double ms = 0;
  std::uint64_t positions = 0;
  bool winnable = false;
  std::int64_t number = 0;
  DealSlots dealt{};
  // By positions, which other work on the machine does not change as it does the times.
  bool operator>(const SlowDeal& other) const { return positions > other.positions; }
};

void WriteSlowest(const std::string& file, const SolverGame& game, std::uint64_t seed,
                  std::int64_t solved, std::vector<SlowDeal> deals) {
  std::sort(deals.begin(), deals.end(), std::greater<>());
  std::ofstream out(file + ".new");
  out << "# SPDX-License-Identifier: GPL-3.0-or-later\n"
      << "# SPDX-FileCopyrightText: 2026 The Halvorin developers\n"
      << "# The slowest " << deals.size() << " of " << solved << " deals from seed " << seed
      << ", one search each, slowest first:\n"
      << "# milliseconds of CPU time, positions searched, the answer, the deal's place in the "
         "run.\n";
  for (const SlowDeal& deal : deals) {
    char comment[160];
    std::snprintf(comment, sizeof comment, "# %.1f ms, %llu positions, %s, deal %lld\n", deal.ms,
                  static_cast<unsigned long long>(deal.positions),
                  deal.winnable ? "winnable" : "not winnable", static_cast<long long>(deal.number));
    out << comment << FormatDeal(game, deal.dealt) << "\n";
  }
  out.close();
  std::rename((file + ".new").c_str(), file.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string_view> plain;
  int jobs = 1;
  std::string dealsFile;
  std::string slowFile;
  std::size_t slowCount = 0;
  bool good = true;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--jobs" && n + 1 < argc)
      good = good && ParseNumber(std::string_view(argv[++n]), jobs);
    else if (argument == "--deals" && n + 1 < argc)
      dealsFile = argv[++n];
    else if (argument == "--slowest" && n + 2 < argc) {
      good = good && ParseNumber(std::string_view(argv[++n]), slowCount);
      slowFile = argv[++n];
    } else
      plain.push_back(argument);
  }
  const std::string_view name = plain.empty() ? "" : plain[0];
  std::int64_t count = 1500;
  std::uint64_t seed = 20260517;
  if (!good || (name != "triangle" && name != "peaks") || plain.size() > 3 ||
      (plain.size() > 1 && !ParseNumber(plain[1], count)) ||
      (plain.size() > 2 && !ParseNumber(plain[2], seed))) {
    std::fprintf(stderr,
                 "usage: bench_solver triangle|peaks [COUNT [SEED]] [--jobs N] [--deals FILE] "
                 "[--slowest N FILE]\n");
    return 1;
  }
  const SolverGame& game = name == "triangle" ? TriangleSolving() : PeaksSolving();

  RandomDeals deals(game, seed);
  std::ifstream dealLines;
  if (!dealsFile.empty()) {
    dealLines.open(dealsFile);
    if (!dealLines) {
      std::fprintf(stderr, "bench_solver: cannot read %s\n", dealsFile.c_str());
      return 1;
    }
  }
  LineReader reader(dealLines);
  std::string line;
  std::int64_t made = 0;
  const auto next = [&](SolveJob& job) {
    if (dealsFile.empty()) {
      if (made == count)
        return false;
      job.number = ++made;
      job.dealt = deals.next();
      return true;
    }
    while (reader.next(line) == LineReader::Line::Text) {
      if (line.empty() || line[0] == '#')
        continue;
      const ParsedDeal parsed = ParseDeal(game, line);
      if (!parsed.error.empty())
        continue;
      job.number = ++made;
      job.dealt = parsed.dealt;
      return true;
    }
    return false;
  };

  std::vector<double> wallMs;
  std::vector<double> cpuMs;
  int won = 0;
  std::uint64_t positions = 0;
  std::uint64_t maxPositions = 0;
  std::priority_queue<SlowDeal, std::vector<SlowDeal>, std::greater<>> slowest;
  const auto take = [&](const SolveJob& job, const SolveOutcome& outcome) {
    wallMs.push_back(outcome.ms);
    cpuMs.push_back(outcome.cpuMs);
    won += outcome.result.winnable ? 1 : 0;
    positions += outcome.result.positions;
    maxPositions = std::max(maxPositions, outcome.result.positions);
    if (slowCount > 0) {
      slowest.push({outcome.cpuMs, outcome.result.positions, outcome.result.winnable, job.number,
                    job.dealt});
      if (slowest.size() > slowCount)
        slowest.pop();
      if (wallMs.size() % 10000 == 0) {
        auto copy = slowest;
        std::vector<SlowDeal> list;
        for (; !copy.empty(); copy.pop())
          list.push_back(copy.top());
        WriteSlowest(slowFile, game, seed, static_cast<std::int64_t>(wallMs.size()), list);
      }
    }
    return true;
  };

  const auto start = std::chrono::steady_clock::now();
  SolveInOrder(game, jobs, next, take);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (slowCount > 0) {
    std::vector<SlowDeal> list;
    for (; !slowest.empty(); slowest.pop())
      list.push_back(slowest.top());
    WriteSlowest(slowFile, game, seed, static_cast<std::int64_t>(wallMs.size()), list);
  }

  const auto solved = static_cast<double>(wallMs.size());
  const Figures wall = Summarize(wallMs);
  const Figures cpu = Summarize(cpuMs);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  if (dealsFile.empty())
    std::printf("%s: %zu deals (seed %llu), %d winnable (%.2f %%), %d job(s)\n", argv[1],
                wallMs.size(), static_cast<unsigned long long>(seed), won, 100.0 * won / solved,
                jobs);
  else
    std::printf("%s: %zu deals of %s, %d winnable, %d job(s)\n", argv[1], wallMs.size(),
                dealsFile.c_str(), won, jobs);
  std::printf("  ms per search: mean %.2f, median %.3f, max %.1f\n", wall.mean, wall.median,
              wall.max);
  std::printf("  CPU ms per search: mean %.2f, median %.3f, max %.1f\n", cpu.mean, cpu.median,
              cpu.max);
  std::printf("  throughput: %.1f deals/s (%.1f s in all)\n", solved / seconds, seconds);
  std::printf("  positions: mean %.0f, max %llu; peak resident memory %.1f MB\n",
              static_cast<double>(positions) / solved,
              static_cast<unsigned long long>(maxPositions), usage.ru_maxrss / 1024.0);
  return 0;
}
