// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "OrderedSolve.h"

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

DealSolver::DealSolver(const SolverGame& game) : search_(game.MakeSearch()) {}

DealSolver::~DealSolver() = default;

SolveOutcome DealSolver::solve(const DealSlots& dealt) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuMs();
  SolveOutcome outcome;
  outcome.result = search_->solve(dealt);
  outcome.cpuMs = ThreadCpuMs() - cpuStart;
  outcome.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

// POSIX's clock of the thread; std::chrono has none.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

int MachineCores() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

namespace {

// The workers share the input, the finished jobs and the handing on: each takes the next
// job itself, searches it and, when it has finished the oldest job not yet handed on,
// hands on that one and every later one already finished. A thread sleeps only when the
// window of jobs ahead is full. With a reader thread, the workers and a writer thread
// woken through one queue, two jobs on two cores switched threads some 436,000 times over
// 100,000 Merovan deals and spent 3 s of the run in the kernel.
class OrderedWork {
 public:
  OrderedWork(std::size_t room, const std::function<bool(SolveJob&)>& next,
              const std::function<bool(const SolveJob&, const SolveOutcome&)>& take)
      : room_(room), next_(next), take_(take) {}

  void work(DealSolver& solver) {
    SolveJob job;
    std::size_t place = 0;
    while (fetch(job, place)) {
      SolveOutcome outcome = job.answer.empty() ? solver.solve(job.dealt) : SolveOutcome();
      finish(place, std::move(job), std::move(outcome));
      job = SolveJob();
    }
  }

  bool stopped() {
    const std::lock_guard lock(outputMutex_);
    return stopped_;
  }

 private:
  struct Finished {
    SolveJob job;
    SolveOutcome outcome;
  };

  // The next job and its place in the input, or false when the input has ended or the
  // taker has stopped. Waits while the job would lie `room_` or more places ahead of the
  // oldest job not handed on, so that one long search cannot make the rest pile up.
  bool fetch(SolveJob& job, std::size_t& place) {
    const std::lock_guard input(inputMutex_);
    if (inputEnded_)
      return false;
    {
      std::unique_lock output(outputMutex_);
      roomFreed_.wait(output, [&] { return stopped_ || fetched_ - handedOn_ < room_; });
      if (stopped_)
        return false;
    }
    if (!next_(job)) {
      inputEnded_ = true;
      return false;
    }
    place = fetched_++;
    return true;
  }

  void finish(std::size_t place, SolveJob&& job, SolveOutcome&& outcome) {
    std::unique_lock lock(outputMutex_);
    const std::size_t at = place - handedOn_;
    if (window_.size() <= at)
      window_.resize(at + 1);
    window_[at].emplace(Finished{std::move(job), std::move(outcome)});
    if (handingOn_)
      return;  // the thread handing on will come to it
    handingOn_ = true;
    while (!stopped_ && !window_.empty() && window_.front()) {
      const Finished finished = std::move(*window_.front());
      window_.pop_front();
      ++handedOn_;
      lock.unlock();
      const bool goOn = take_(finished.job, finished.outcome);
      lock.lock();
      stopped_ = stopped_ || !goOn;
      roomFreed_.notify_all();
    }
    handingOn_ = false;
  }

  const std::size_t room_;
  const std::function<bool(SolveJob&)>& next_;
  const std::function<bool(const SolveJob&, const SolveOutcome&)>& take_;

  std::mutex inputMutex_;  // before outputMutex_ where a thread holds both
  bool inputEnded_ = false;
  std::size_t fetched_ = 0;

  std::mutex outputMutex_;
  std::condition_variable roomFreed_;
  std::deque<std::optional<Finished>> window_;  // from the oldest job not handed on
  std::size_t handedOn_ = 0;
  bool handingOn_ = false;
  bool stopped_ = false;
};

}  // namespace

bool SolveInOrder(const SolverGame& game, int jobs, const std::function<bool(SolveJob&)>& next,
                  const std::function<bool(const SolveJob&, const SolveOutcome&)>& take) {
  if (jobs <= 1) {
    DealSolver solver(game);
    for (SolveJob job; next(job); job = SolveJob()) {
      const SolveOutcome outcome = job.answer.empty() ? solver.solve(job.dealt) : SolveOutcome();
      if (!take(job, outcome))
        return false;
    }
    return true;
  }

  // Enough jobs ahead that the other workers go on past one search of a second (at a
  // fraction of a millisecond a search), few enough that memory stays small.
  OrderedWork work(static_cast<std::size_t>(jobs) * 4096, next, take);
  std::vector<std::thread> workers;
  for (int n = 0; n < jobs; ++n)
    workers.emplace_back([&work, &game] {
      DealSolver solver(game);
      work.work(solver);
    });
  for (std::thread& worker : workers)
    worker.join();
  return !work.stopped();
}
