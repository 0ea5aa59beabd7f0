// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// bench_solver GAME [COUNT [SEED]]: solves COUNT deals (1500) of GAME (triangle or peaks)
// made by the game's own deal from SEED (20260517) and prints the time per deal and the
// process's peak memory. One game per run, so the peak memory is that game's.

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include "PeaksSolver.h"
#include "RandomDeals.h"
#include "TriangleSolver.h"

namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Figures {
  double mean = 0;
  double median = 0;
  double max = 0;
  double total = 0;
};

Figures Summarize(std::vector<double> ms) {
  Figures figures;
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

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  int count = 1500;
  std::uint64_t seed = 20260517;
  if ((name != "triangle" && name != "peaks") || argc > 4 ||
      (argc > 2 && !ParseNumber(std::string_view(argv[2]), count)) ||
      (argc > 3 && !ParseNumber(std::string_view(argv[3]), seed))) {
    std::fprintf(stderr, "usage: bench_solver triangle|peaks [COUNT [SEED]]\n");
    return 1;
  }
  const GameKind game = name == "triangle" ? GameKind::Triangle : GameKind::Peaks;

  // Dealt first, so that only the searches are timed.
  RandomDeals deals(game, seed);
  std::vector<DealSlots> dealt;
  for (int n = 0; n < count; ++n)
    dealt.push_back(deals.next());

  TriangleSolver triangle;
  PeaksSolver peaks;
  std::vector<double> wallMs;
  std::vector<double> cpuMs;
  int won = 0;
  std::uint64_t positions = 0;
  std::uint64_t maxPositions = 0;
  for (const DealSlots& deal : dealt) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    const SolveResult result =
        game == GameKind::Triangle ? triangle.solve(deal) : peaks.solve(deal);
    cpuMs.push_back(ThreadCpuMs() - cpuStart);
    wallMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    won += result.winnable ? 1 : 0;
    positions += result.positions;
    maxPositions = std::max(maxPositions, result.positions);
  }

  const Figures wall = Summarize(wallMs);
  const Figures cpu = Summarize(cpuMs);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %d deals (seed %llu), %d winnable (%.1f %%)\n", argv[1], count,
              static_cast<unsigned long long>(seed), won, 100.0 * won / count);
  std::printf("  wall ms per deal: mean %.2f, median %.3f, max %.1f; all deals %.1f s\n", wall.mean,
              wall.median, wall.max, wall.total / 1e3);
  std::printf("  cpu  ms per deal: mean %.2f, median %.3f, max %.1f; all deals %.1f s\n", cpu.mean,
              cpu.median, cpu.max, cpu.total / 1e3);
  std::printf("  positions: mean %.0f, max %llu; peak resident memory %.1f MB\n",
              static_cast<double>(positions) / count, static_cast<unsigned long long>(maxPositions),
              usage.ru_maxrss / 1024.0);
  return 0;
}
