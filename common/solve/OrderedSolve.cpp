// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "OrderedSolve.h"

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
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

// Jobs waiting, being searched or waiting to be handed on, in the order they came.
class JobQueue {
 public:
  explicit JobQueue(std::size_t room) : room_(room) {}

  // Waits for room; false once the taker has stopped.
  bool push(SolveJob&& job) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || entries_.size() < room_; });
    if (stopped_)
      return false;
    Entry& entry = entries_.emplace_back();
    entry.done = !job.answer.empty();
    entry.job = std::move(job);
    lock.unlock();
    changed_.notify_all();
    return true;
  }

  void close() {
    {
      const std::lock_guard lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
  }

  // A worker's loop: searches the next job not yet taken until none is left.
  void work(DealSolver& solver) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopped_ || untaken() != nullptr || closed_; });
      Entry* entry = untaken();
      if (stopped_ || entry == nullptr)
        return;
      entry->taken = true;
      lock.unlock();
      SolveOutcome outcome = solver.solve(entry->job.dealt);
      lock.lock();
      entry->outcome = std::move(outcome);
      entry->done = true;
      changed_.notify_all();
    }
  }

  // The taker's loop: hands on the oldest job once it is done.
  void handOn(const std::function<bool(const SolveJob&, const SolveOutcome&)>& take) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] {
        return (!entries_.empty() && entries_.front().done) || (closed_ && entries_.empty());
      });
      if (entries_.empty())
        return;
      Entry entry = std::move(entries_.front());
      entries_.pop_front();
      if (searchFrom_ > 0)
        --searchFrom_;
      lock.unlock();
      changed_.notify_all();
      const bool goOn = take(entry.job, entry.outcome);
      lock.lock();
      if (!goOn) {
        stopped_ = true;
        changed_.notify_all();
        return;
      }
    }
  }

  bool stopped() {
    const std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  struct Entry {
    SolveJob job;
    SolveOutcome outcome;
    bool taken = false;
    bool done = false;
  };

  // Entries before searchFrom_ are all taken or done; references to entries stay valid
  // while others are added and removed at the ends.
  Entry* untaken() {
    while (searchFrom_ < entries_.size() &&
           (entries_[searchFrom_].taken || entries_[searchFrom_].done))
      ++searchFrom_;
    return searchFrom_ < entries_.size() ? &entries_[searchFrom_] : nullptr;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> entries_;
  std::size_t searchFrom_ = 0;
  std::size_t room_;
  bool closed_ = false;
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

  // Enough jobs ahead that no worker waits behind one slow search for long, few enough
  // that memory stays small.
  JobQueue queue(static_cast<std::size_t>(jobs) * 256);
  std::vector<std::thread> workers;
  for (int n = 0; n < jobs; ++n)
    workers.emplace_back([&queue, &game] {
      DealSolver solver(game);
      queue.work(solver);
    });
  std::thread taker([&] { queue.handOn(take); });
  for (SolveJob job; next(job); job = SolveJob()) {
    if (!queue.push(std::move(job)))
      break;
  }
  queue.close();
  for (std::thread& worker : workers)
    worker.join();
  taker.join();
  return !queue.stopped();
}
