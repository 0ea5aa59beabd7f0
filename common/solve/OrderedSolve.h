// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DealNotation.h"
#include "SolveResult.h"
#include "SolverGame.h"

// One deal to search, or a line whose answer is known without a search (a malformed
// line), which goes through in its place among the others.
struct SolveJob {
  std::int64_t number = 0;  // the input line, or the deal's place in a random run
  DealSlots dealt{};
  std::string answer;  // not empty: no search, this is the answer
};

struct SolveOutcome {
  SolveResult result;
  double ms = 0;     // the search's own wall-clock time
  double cpuMs = 0;  // and its thread's CPU time, which other work on the machine leaves alone
};

// The CPU time the calling thread has used so far, in milliseconds.
double ThreadCpuMs();

// A game's solver behind one call, timing each search on its own.
class DealSolver {
 public:
  explicit DealSolver(const SolverGame& game);
  ~DealSolver();
  DealSolver(const DealSolver&) = delete;
  DealSolver& operator=(const DealSolver&) = delete;

  SolveOutcome solve(const DealSlots& dealt);

 private:
  std::unique_ptr<DealSearch> search_;
};

// Takes jobs from `next` until it returns false, searches them on `jobs` threads and hands
// each job with its outcome to `take` in the order `next` gave them. With one job
// everything runs on the caller's thread; with more, `next` and `take` run on the
// searching threads, each of the two on one thread at a time, so that an answer is given
// while another thread waits for the next line. Returns false when `take` asked to stop
// by returning false.
bool SolveInOrder(const SolverGame& game, int jobs, const std::function<bool(SolveJob&)>& next,
                  const std::function<bool(const SolveJob&, const SolveOutcome&)>& take);

// The machine's cores, at least 1.
int MachineCores();
