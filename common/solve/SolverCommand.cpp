// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SolverCommand.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "LineReader.h"
#include "OrderedSolve.h"
#include "RandomDeals.h"
#include "SolveTally.h"

namespace {

// The whole text has to be the number: "12x" fails because from_chars stops at the x. `number` may
// have been changed even then, so use it only after true.
bool ParseNumber(std::string_view text, std::int64_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Writes and checks the output; the first failure is told once and ends the run.
class Output {
 public:
  Output(std::ostream& out, bool flushEachLine) : out_(out), flushEachLine_(flushEachLine) {}

  bool line(std::string_view text) {
    // Streams do not say why they failed, so errno is the only hint; clearing it first keeps an
    // older, unrelated error out of the message.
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
    // Only the first failure's errno is kept. Later calls clear errno and find the stream still
    // bad, which would wipe out the reason.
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

// Returns the exit status for its callers to pass on. The reason is left out when errno gave none.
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
  // Asked first because on Linux opening a folder for reading can succeed, with only the reads
  // failing. With an error code the test does not throw; a missing file gives false here and is
  // told by the open below.
  if (std::filesystem::is_directory(file, code)) {
    err << program << ": cannot read " << ShownArgument(file) << ": it is a folder\n";
    return false;
  }
  errno = 0;
  stream.open(file, std::ios::binary);
  if (!stream) {
    err << program << ": cannot read " << ShownArgument(file);
    if (errno != 0)
      err << ": " << std::strerror(errno);
    err << "\n";
    return false;
  }
  return true;
}

// With several jobs, `next` and `take` may run at the same moment on different threads. They need
// no lock of their own because they share nothing that changes: `next` has the reader, the line
// and allRead, `take` the tally and the output. Keep them apart. What follows SolveInOrder() may
// read all of it, as the threads have been joined by then.
int SolveLines(const SolverGame& game, int jobs, std::string_view program, std::string_view name,
               std::istream& in, Output& output, std::ostream& err) {
  SolveTally tally;
  // A bad line does not end the run; it only turns the exit status into 1.
  bool allRead = true;
  LineReader reader(in);
  std::string line;
  const auto next = [&](SolveJob& job) {
    for (;;) {
      const LineReader::Line got = reader.next(line);
      if (got == LineReader::Line::End)
        return false;
      job.number = reader.number();
      // Sent through as a job with a ready answer, so that the error comes out in its place among
      // the results.
      if (got == LineReader::Line::TooLong) {
        job.answer =
            "error\tline longer than " + std::to_string(LineReader::MaxLineBytes) + " bytes";
        allRead = false;
        return true;
      }
      // Blank lines and those starting with # make no job and so get no result line.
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
    // Number, tab, result, as in "7", tab, "not winnable". Merge() knows such lines by the number
    // before the first tab.
    std::string text = std::to_string(job.number) + '\t';
    if (!job.answer.empty()) {
      text += job.answer;
    } else {
      // Lines with a ready answer were not searched and stay out of the tally, so the summary
      // counts real deals only.
      tally.add(outcome.result.winnable, outcome.ms);
      text += outcome.result.winnable ? "winnable\t" + FormatMoves(outcome.result.moves)
                                      : std::string("not winnable");
    }
    // False after a failed write makes SolveInOrder() stop handing on results and taking new
    // lines.
    return output.line(text);
  };
  // The return value is not needed: only a failed write stops the run early, and `output`
  // remembers that.
  SolveInOrder(game, jobs, next, take);
  // The order matters: no summary after a failed write, and the last flush comes after the summary
  // so that a full disk is still noticed.
  if (output.failed() || !output.line(tally.summary()) || !output.finish())
    return OutputFailed(program, output, err);
  // Told after the summary, which then covers only the deals read before the error.
  if (reader.failed()) {
    err << program << ": reading " << name << " stopped at an error after line " << reader.number()
        << "\n";
    allRead = false;
  }
  return allRead ? 0 : 1;
}

// Writes no line per deal, only the summary at the end.
int SolveRandom(const SolverGame& game, const CommandLine& request, int jobs, std::uint64_t seed,
                std::string_view program, Output& output, std::ostream& err) {
  RandomDeals deals(game, seed);
  SolveTally tally;
  // Deal n (from 0) of the run belongs to shard n mod N + 1: every shard deals the whole
  // run from the one generator and keeps its own, so the shards together are the run.
  std::int64_t dealt = 0;
  const auto next = [&](SolveJob& job) {
    // Jobs are fetched by one thread at a time, so the generator's sequence, and with it the run,
    // does not depend on the number of threads.
    while (dealt < request.count) {
      const std::int64_t number = dealt++;
      DealSlots deal = deals.next();
      // The deal is made before this test because skipped deals must move the generator on too.
      // With shard 2 of 3 and 10 deals, `number` 1, 4 and 7 are kept and numbered 2, 5 and 8.
      if (number % request.shards == request.shard - 1) {
        job.number = number + 1;
        job.dealt = deal;
        return true;
      }
    }
    return false;
  };
  const auto take = [&](const SolveJob&, const SolveOutcome& outcome) {
    // No lock is needed, as SolveInOrder() calls this on one thread at a time and in order.
    tally.add(outcome.result.winnable, outcome.ms);
    return true;
  };
  SolveInOrder(game, jobs, next, take);
  if (!output.line(tally.summary()) || !output.finish())
    return OutputFailed(program, output, err);
  return 0;
}

// Goes on after a bad line or file, so that one run tells all the faults, but writes the total
// only if there were none.
int Merge(std::string_view program, const CommandLine& request, std::istream& in, Output& output,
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
      // Stands for a line that is too long and for one that is neither a summary nor a deal's
      // result.
      std::string fault = "is no summary line";
      if (got == LineReader::Line::Text) {
        const SummaryRead read = ReadSummary(line);
        if (read.tally) {
          // A merge that fails leaves the total unchanged, and the lines after it are still
          // checked.
          if (total.merge(*read.tally))
            continue;
          fault = "brings the deals past 9223372036854775807 in all";
        } else if (!read.noSummary) {
          fault = read.fault;
        } else {
          // A deal's own result line of a --solve run: its summary counts it already.
          const auto tab = line.find('\t');
          // Only the part before the first tab is looked at; what the result says makes no
          // difference.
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
  // Input without a single summary is no error: the total is then "0 deals" with an interval of 0
  // to 100 %.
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
    mergeFrom(stream, ShownArgument(file));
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

int RunSolver(const SolverGame& game, const CommandLine& request, std::istream& in,
              std::ostream& out, std::ostream& err, bool flushEachLine) {
  // A view into `request` or a literal, so it is valid for as long as `request` is.
  const std::string_view program =
      request.program.empty() ? std::string_view("solver") : std::string_view(request.program);
  if (!request.fault.empty() || !request.solver()) {
    err << program << ": "
        << (request.fault.empty() ? "give --solve, --solve-random or --merge" : request.fault)
        << "\n"
        << SolverUsage(program);
    return 1;
  }
  Output output(out, flushEachLine);
  const int jobs = request.jobs.value_or(MachineCores());
  switch (request.run) {
    case CommandLine::Run::Solve: {
      // Only the first file is read here; Merge() goes through all of them.
      const std::string file = request.files.empty() ? "-" : request.files.front();
      if (file == "-")
        return SolveLines(game, jobs, program, "standard input", in, output, err);
      // The searching threads read from this local stream, which is sound because SolveLines()
      // returns only after they have ended.
      std::ifstream stream;
      if (!OpenFile(program, file, stream, err))
        return 1;
      return SolveLines(game, jobs, program, ShownArgument(file), stream, output, err);
    }
    case CommandLine::Run::SolveRandom: {
      std::uint64_t seed = 0;
      if (request.seed) {
        seed = *request.seed;
      } else {
        // The chosen seed is told on `err`, so that the run can be repeated with --seed while
        // `out` holds nothing but the summary.
        seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        err << "seed " << seed << "\n";
      }
      return SolveRandom(game, request, jobs, seed, program, output, err);
    }
    case CommandLine::Run::Merge:
      return Merge(program, request, in, output, err);
    default:
      break;
  }
  return 1;
}

// --help and --version.
int PrintText(std::string_view program, const std::string& text) {
  Output output(std::cout, false);
  // line() adds a newline of its own, so the text's last character is dropped; the text has to end
  // in a newline or it loses a letter.
  if (!output.line(text.substr(0, text.size() - 1)) || !output.finish())
    return OutputFailed(program, output, std::cerr);
  return 0;
}

}  // namespace

// Works on the streams it is given and leaves the process's signals and stream settings alone,
// unlike RunCommandLine().
int RunSolverCommand(const SolverGame& game, int argc, char* argv[], std::istream& in,
                     std::ostream& out, std::ostream& err, bool flushEachLine) {
  return RunSolver(game, ReadCommandLine(argc, argv), in, out, err, flushEachLine);
}

DealOption RunCommandLine(const SolverGame& game, std::string_view title, int argc, char* argv[]) {
  const CommandLine line = ReadCommandLine(argc, argv);
  // Returns before the process-wide changes below, so that a game that starts keeps its SIGPIPE
  // handling and its streams as they were.
  if (line.run == CommandLine::Run::Game)
    return DealOptionOf(game, line, std::cerr);
  // A reader that goes away (`| head`) ends the run at once and quietly, as it ends
  // coreutils' programs, also where the parent left SIGPIPE ignored: the searches ahead
  // are of no use to anyone.
  std::signal(SIGPIPE, SIG_DFL);
  // The streams need not keep step with C's stdio, which nothing here uses; their own
  // buffers read and write in larger pieces.
  std::ios::sync_with_stdio(false);
  // Each branch below sets the exit status, which tells the caller to end instead of starting the
  // game.
  DealOption done;
  if (line.run == CommandLine::Run::Help)
    done.exitStatus = PrintText(line.program, HelpText(line.program, title));
  else if (line.run == CommandLine::Run::Version)
    done.exitStatus = PrintText(line.program, VersionText(line.program, title));
  else
    done.exitStatus =
        RunSolver(game, line, std::cin, std::cout, std::cerr, IsTerminal(STDOUT_FILENO));
  return done;
}
