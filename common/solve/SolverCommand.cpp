// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SolverCommand.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LineReader.h"
#include "OrderedSolve.h"
#include "RandomDeals.h"
#include "SolveTally.h"

namespace {

constexpr std::string_view SolverOptions[] = {"--solve", "--solve-random", "--merge",
                                              "--seed",  "--jobs",         "--shard"};
constexpr int MaxJobs = 256;

enum class Mode { None, Solve, SolveRandom, Merge };

struct Request {
  Mode mode = Mode::None;
  std::vector<std::string> files;
  std::int64_t count = 0;
  std::optional<std::uint64_t> seed;
  std::optional<int> jobs;
  int shard = 1;  // 1..shards
  int shards = 1;
  bool shardGiven = false;
};

// Says what is wrong with a command line; empty when nothing is.
using Fault = std::string;

template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool IsOperand(std::string_view argument) {
  return argument == "-" || !argument.starts_with('-');
}

// The argument as it can be shown safely: escaped and cut, as a bad card is.
// File names get more room than cards.
std::string Shown(std::string_view argument) {
  return QuoteToken(argument, 200);
}

Fault ParseRequest(int argc, char* argv[], Request& request) {
  bool seenSeed = false;
  bool seenJobs = false;
  for (int n = 1; n < argc; ++n) {
    std::string_view argument = argv[n];
    if (IsOperand(argument)) {
      request.files.emplace_back(argument);
      continue;
    }
    // Both `--seed 5` and `--seed=5`.
    std::optional<std::string_view> attached;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const auto value = [&]() -> std::optional<std::string_view> {
      if (attached)
        return attached;
      if (n + 1 < argc)
        return std::string_view(argv[++n]);
      return std::nullopt;
    };
    const auto setMode = [&](Mode mode) -> Fault {
      if (request.mode != Mode::None)
        return "only one of --solve, --solve-random and --merge";
      request.mode = mode;
      return {};
    };
    if (argument == "--solve" || argument == "--merge") {
      if (attached)
        return std::string(argument) + " takes no value";
      if (Fault fault = setMode(argument == "--solve" ? Mode::Solve : Mode::Merge); !fault.empty())
        return fault;
    } else if (argument == "--solve-random") {
      if (Fault fault = setMode(Mode::SolveRandom); !fault.empty())
        return fault;
      const auto count = value();
      if (!count || !ParseNumber(*count, request.count) || request.count < 0)
        return "--solve-random needs a count of 0 or more";
    } else if (argument == "--seed") {
      const auto seed = value();
      std::uint64_t number = 0;
      if (seenSeed)
        return "--seed given twice";
      if (!seed || !ParseNumber(*seed, number))
        return "--seed needs a number from 0 to 18446744073709551615";
      seenSeed = true;
      request.seed = number;
    } else if (argument == "--jobs") {
      const auto jobs = value();
      int number = 0;
      if (seenJobs)
        return "--jobs given twice";
      if (!jobs || !ParseNumber(*jobs, number) || number < 1 || number > MaxJobs)
        return "--jobs needs a number from 1 to " + std::to_string(MaxJobs);
      seenJobs = true;
      request.jobs = number;
    } else if (argument == "--shard") {
      const auto shard = value();
      if (request.shardGiven)
        return "--shard given twice";
      const auto slash = shard ? shard->find('/') : std::string_view::npos;
      if (slash == std::string_view::npos || !ParseNumber(shard->substr(0, slash), request.shard) ||
          !ParseNumber(shard->substr(slash + 1), request.shards) || request.shards < 1 ||
          request.shard < 1 || request.shard > request.shards)
        return "--shard needs K/N with 1 <= K <= N";
      request.shardGiven = true;
    } else {
      return "unknown option " + Shown(argv[n]);
    }
  }
  switch (request.mode) {
    case Mode::None:
      return "give --solve, --solve-random or --merge";
    case Mode::Solve:
      if (request.files.size() > 1)
        return "--solve reads one FILE at most";
      break;
    case Mode::SolveRandom:
      if (!request.files.empty())
        return "--solve-random reads no file: " + Shown(request.files.front());
      break;
    case Mode::Merge:
      if (request.jobs)
        return "--jobs goes with --solve or --solve-random";
      break;
  }
  if (request.mode != Mode::SolveRandom && (request.seed || request.shardGiven))
    return std::string(request.seed ? "--seed" : "--shard") + " goes with --solve-random";
  return {};
}

void Usage(std::string_view program, std::ostream& err) {
  err << "usage: " << program << " --solve [FILE] [--jobs N]\n"
      << "       " << program << " --solve-random COUNT [--seed S] [--shard K/N] [--jobs N]\n"
      << "       " << program << " --merge [FILE...]\n";
}

// Writes and checks the output; the first failure is told once and ends the run.
class Output {
 public:
  Output(std::ostream& out, bool flushEachLine) : out_(out), flushEachLine_(flushEachLine) {}

  bool line(std::string_view text) {
    errno = 0;
    out_ << text << '\n';
    if (flushEachLine_)
      out_.flush();
    return keep();
  }
  // At the end: what is still buffered has to reach the file too.
  bool finish() {
    errno = 0;
    out_.flush();
    return keep();
  }
  bool failed() const { return failed_; }
  int error() const { return error_; }

 private:
  bool keep() {
    if (!out_.good() && !failed_) {
      failed_ = true;
      error_ = errno;
    }
    return !failed_;
  }

  std::ostream& out_;
  bool flushEachLine_;
  bool failed_ = false;
  int error_ = 0;
};

int OutputFailed(std::string_view program, const Output& output, std::ostream& err) {
  err << program << ": cannot write the output";
  if (output.error() != 0)
    err << ": " << std::strerror(output.error());
  err << "\n";
  return 1;
}

// Opens FILE for reading, or says on `err` why not.
bool OpenFile(std::string_view program, const std::string& file, std::ifstream& stream,
              std::ostream& err) {
  std::error_code code;
  if (std::filesystem::is_directory(file, code)) {
    err << program << ": cannot read " << Shown(file) << ": it is a folder\n";
    return false;
  }
  errno = 0;
  stream.open(file, std::ios::binary);
  if (!stream) {
    err << program << ": cannot read " << Shown(file);
    if (errno != 0)
      err << ": " << std::strerror(errno);
    err << "\n";
    return false;
  }
  return true;
}

int SolveLines(const SolverGame& game, int jobs, std::string_view program, std::string_view name,
               std::istream& in, Output& output, std::ostream& err) {
  SolveTally tally;
  bool allRead = true;
  LineReader reader(in);
  std::string line;
  const auto next = [&](SolveJob& job) {
    for (;;) {
      const LineReader::Line got = reader.next(line);
      if (got == LineReader::Line::End)
        return false;
      job.number = reader.number();
      if (got == LineReader::Line::TooLong) {
        job.answer =
            "error\tline longer than " + std::to_string(LineReader::MaxLineBytes) + " bytes";
        allRead = false;
        return true;
      }
      const auto first = line.find_first_not_of(" \t\v\f");
      if (first == std::string::npos || line[first] == '#')
        continue;
      ParsedDeal deal = ParseDeal(game, line);
      if (!deal.error.empty()) {
        job.answer = "error\t" + deal.error;
        allRead = false;
        return true;
      }
      job.dealt = deal.dealt;
      return true;
    }
  };
  const auto take = [&](const SolveJob& job, const SolveOutcome& outcome) {
    std::string text = std::to_string(job.number) + '\t';
    if (!job.answer.empty()) {
      text += job.answer;
    } else {
      tally.add(outcome.result.winnable, outcome.ms);
      text += outcome.result.winnable ? "winnable\t" + FormatMoves(outcome.result.moves)
                                      : std::string("not winnable");
    }
    return output.line(text);
  };
  SolveInOrder(game, jobs, next, take);
  if (output.failed() || !output.line(tally.summary()) || !output.finish())
    return OutputFailed(program, output, err);
  if (reader.failed()) {
    err << program << ": reading " << name << " stopped at an error after line " << reader.number()
        << "\n";
    allRead = false;
  }
  return allRead ? 0 : 1;
}

int SolveRandom(const SolverGame& game, const Request& request, int jobs, std::uint64_t seed,
                std::string_view program, Output& output, std::ostream& err) {
  RandomDeals deals(game, seed);
  SolveTally tally;
  // Deal n (from 0) of the run belongs to shard n mod N + 1: every shard deals the whole
  // run from the one generator and keeps its own, so the shards together are the run.
  std::int64_t dealt = 0;
  const auto next = [&](SolveJob& job) {
    while (dealt < request.count) {
      const std::int64_t number = dealt++;
      DealSlots slots = deals.next();
      if (number % request.shards == request.shard - 1) {
        job.number = number + 1;
        job.dealt = slots;
        return true;
      }
    }
    return false;
  };
  const auto take = [&](const SolveJob&, const SolveOutcome& outcome) {
    tally.add(outcome.result.winnable, outcome.ms);
    return true;
  };
  SolveInOrder(game, jobs, next, take);
  if (!output.line(tally.summary()) || !output.finish())
    return OutputFailed(program, output, err);
  return 0;
}

int Merge(std::string_view program, const Request& request, std::istream& in, Output& output,
          std::ostream& err) {
  SolveTally total;
  bool allRead = true;
  const auto mergeFrom = [&](std::istream& stream, std::string_view name) {
    LineReader reader(stream);
    std::string line;
    for (LineReader::Line got; (got = reader.next(line)) != LineReader::Line::End;) {
      const auto first = line.find_first_not_of(" \t\v\f");
      if (got == LineReader::Line::Text && (first == std::string::npos || line[first] == '#'))
        continue;
      std::string fault = "is no summary line";
      if (got == LineReader::Line::Text) {
        const SummaryRead read = ReadSummary(line);
        if (read.tally) {
          if (total.merge(*read.tally))
            continue;
          fault = "brings the deals past 9223372036854775807 in all";
        } else if (!read.noSummary) {
          fault = read.fault;
        } else {
          // A deal's own result line of a --solve run: its summary counts it already.
          const auto tab = line.find('\t');
          std::int64_t number = 0;
          if (tab != std::string::npos &&
              ParseNumber(std::string_view(line).substr(0, tab), number))
            continue;
        }
      }
      err << program << ": " << name << " line " << reader.number() << " " << fault << "\n";
      allRead = false;
    }
    if (reader.failed()) {
      err << program << ": reading " << name << " stopped at an error\n";
      allRead = false;
    }
  };
  if (request.files.empty())
    mergeFrom(in, "standard input");
  for (const std::string& file : request.files) {
    if (file == "-") {
      mergeFrom(in, "standard input");
      continue;
    }
    std::ifstream stream;
    if (!OpenFile(program, file, stream, err)) {
      allRead = false;
      continue;
    }
    mergeFrom(stream, Shown(file));
  }
  // A total of only some of the runs would pass for the whole.
  if (!allRead)
    return 1;
  if (!output.line(total.summary()) || !output.finish())
    return OutputFailed(program, output, err);
  return 0;
}

// The platform's test whether a descriptor is a terminal rather than a file or a pipe.
bool IsTerminal(int descriptor) {
  return isatty(descriptor) == 1;
}

}  // namespace

bool IsSolverCommand(int argc, char* argv[]) {
  for (int n = 1; n < argc; ++n) {
    std::string_view argument = argv[n];
    argument = argument.substr(0, argument.find('='));
    for (const std::string_view option : SolverOptions) {
      if (argument == option)
        return true;
    }
  }
  return false;
}

int RunSolverCommand(const SolverGame& game, int argc, char* argv[], std::istream& in,
                     std::ostream& out, std::ostream& err, bool flushEachLine) {
  const std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "solver";
  const std::string_view program = path.substr(path.find_last_of('/') + 1);
  Request request;
  if (const Fault fault = ParseRequest(argc, argv, request); !fault.empty()) {
    err << program << ": " << fault << "\n";
    Usage(program, err);
    return 1;
  }
  Output output(out, flushEachLine);
  const int jobs = request.jobs.value_or(MachineCores());
  switch (request.mode) {
    case Mode::Solve: {
      const std::string file = request.files.empty() ? "-" : request.files.front();
      if (file == "-")
        return SolveLines(game, jobs, program, "standard input", in, output, err);
      std::ifstream stream;
      if (!OpenFile(program, file, stream, err))
        return 1;
      return SolveLines(game, jobs, program, Shown(file), stream, output, err);
    }
    case Mode::SolveRandom: {
      std::uint64_t seed = 0;
      if (request.seed) {
        seed = *request.seed;
      } else {
        seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        err << "seed " << seed << "\n";
      }
      return SolveRandom(game, request, jobs, seed, program, output, err);
    }
    case Mode::Merge:
      return Merge(program, request, in, output, err);
    case Mode::None:
      break;
  }
  return 1;
}

int RunSolverMain(const SolverGame& game, int argc, char* argv[]) {
  // The streams need not keep step with C's stdio, which nothing here uses; their own
  // buffers read and write in larger pieces.
  std::ios::sync_with_stdio(false);
  return RunSolverCommand(game, argc, argv, std::cin, std::cout, std::cerr,
                          IsTerminal(STDOUT_FILENO));
}
