// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "CommandLine.h"

#include <QCommandLineParser>
#include <charconv>

#include "DealNotation.h"

namespace {

// Turns argv into a CommandLine and words the usage, help and version texts. ReadCommandLine
// registers the options through AddOptions, lets Qt parse them, answers help and version first and
// then takes either the solver's path or the game's. After a failed parse ArgumentFault looks for
// the reason; for the solver, SolverFault then fills in the run, its numbers and its files and
// checks that they go together. Problems come back as text in CommandLine::fault, and nothing is
// printed here.
const QString Solve = QStringLiteral("solve");
const QString SolveRandom = QStringLiteral("solve-random");
const QString Merge = QStringLiteral("merge");
const QString Seed = QStringLiteral("seed");
const QString Jobs = QStringLiteral("jobs");
const QString Shard = QStringLiteral("shard");
const QString Deal = QStringLiteral("deal");
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");

// The options of both programs, in the order --help lists them.
void AddOptions(QCommandLineParser& parser) {
  // Qt's own options (-platform, -style, ...) are single-dash words; ours read the same
  // way with one dash or two.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // An entry with a value name such as COUNT takes the next argument as its value. --solve and
  // --merge have none, so in "--solve deals.txt" the file name stays a positional argument, which
  // SolverFault collects.
  parser.addOptions({
      {Deal,
       QStringLiteral("Start the game with LINE as its first round: 52 cards as for --solve."),
       QStringLiteral("LINE")},
      {Solve,
       QStringLiteral("Read deals, one per line, from FILE or standard input; print for each "
                      "whether it can be won, with a winning line of play, then a summary.")},
      {SolveRandom,
       QStringLiteral("Solve COUNT deals made by the game's own shuffle; print the summary."),
       QStringLiteral("COUNT")},
      {Seed, QStringLiteral("Seed --solve-random's deals with S (default: the clock)."),
       QStringLiteral("S")},
      {Shard, QStringLiteral("Solve deals K, K+N, K+2N, ... of --solve-random's run only."),
       QStringLiteral("K/N")},
      {Jobs, QStringLiteral("Search N deals at a time (default: the machine's cores)."),
       QStringLiteral("N")},
      {Merge,
       QStringLiteral("Read the summary lines of several runs from the FILEs or standard input; "
                      "print their total.")},
      {{QStringLiteral("h"), Help}, QStringLiteral("Show this help and exit.")},
      {{QStringLiteral("v"), Version}, QStringLiteral("Show the version and exit.")},
  });
}

// Succeeds only when the whole text is the number: from_chars must stop at the very end, so "12x"
// fails, as do an empty text, a leading blank or plus sign and a value outside the type's range. A
// minus sign fails for an unsigned type. After a failure `number` may still have changed, as by
// the 12 of "12x".
template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Undoes the fromLatin1 in ReadCommandLine: each character becomes the one byte it came from, so a
// UTF-8 file name survives.
std::string Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

// The option an argument names, without its dashes and a value after "="; empty for an
// operand.
QString OptionName(const QString& argument) {
  // A lone "-" counts as an operand. "--seed=5" and "-seed" both give "seed".
  if (argument.size() < 2 || !argument.startsWith('-'))
    return {};
  return argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1).section('=', 0, 0);
}

// What Qt's parser could not read, in the words of the usage; empty when it read all.
std::string ArgumentFault(const QCommandLineParser& parser, const QStringList& arguments,
                          char* argv[], bool solver) {
  const QStringList unknown = parser.unknownOptionNames();
  const QStringList given = parser.optionNames();
  for (qsizetype n = 1; n < arguments.size(); ++n) {
    if (arguments[n] == QStringLiteral("--"))
      break;
    const QString name = OptionName(arguments[n]);
    if (name.isEmpty())
      continue;
    // argv[n] is the same argument as arguments[n], since the list was filled from argv one for
    // one. For the game an unknown option is passed over, so the fault can stay empty and Qt gets
    // its turn.
    if (solver && unknown.contains(name))
      return "unknown option " + ShownArgument(argv[n]);
    if ((name == Solve || name == Merge) && arguments[n].contains('='))
      return Bytes(arguments[n].section('=', 0, 0)) + " takes no value";
  }
  // An option that needs a value but came last: Qt counts it as given, without a value.
  for (const QString& name : {SolveRandom, Seed, Jobs, Shard, Deal}) {
    // With "--seed" as the last argument, optionNames holds it once while values is empty, and 1 >
    // 0 shows the missing value.
    if (given.count(name) > parser.values(name).size()) {
      if (name == SolveRandom)
        return "--solve-random needs a count of 0 or more";
      if (name == Seed)
        return "--seed needs a number from 0 to 18446744073709551615";
      if (name == Jobs)
        return "--jobs needs a number from 1 to " + std::to_string(MaxJobs);
      if (name == Shard)
        return "--shard needs K/N with 1 <= K <= N";
      return "--deal needs a deal line";
    }
  }
  return {};
}

std::string SolverFault(const QCommandLineParser& parser, CommandLine& line) {
  const QStringList given = parser.optionNames();
  // optionNames repeats a name for each time it was given, so --solve twice is refused here too.
  if (given.count(Solve) + given.count(SolveRandom) + given.count(Merge) > 1)
    return "only one of --solve, --solve-random and --merge";
  if (parser.isSet(Deal))
    return "--deal starts the game and goes with none of the solver's options";
  if (parser.isSet(SolveRandom)) {
    line.run = CommandLine::Run::SolveRandom;
    if (!ParseNumber(Bytes(parser.value(SolveRandom)), line.count) || line.count < 0)
      return "--solve-random needs a count of 0 or more";
  } else if (parser.isSet(Solve)) {
    line.run = CommandLine::Run::Solve;
  } else if (parser.isSet(Merge)) {
    line.run = CommandLine::Run::Merge;
  }
  if (parser.isSet(Seed)) {
    std::uint64_t seed = 0;
    if (parser.values(Seed).size() > 1)
      return "--seed given twice";
    if (!ParseNumber(Bytes(parser.value(Seed)), seed))
      return "--seed needs a number from 0 to 18446744073709551615";
    line.seed = seed;
  }
  if (parser.isSet(Jobs)) {
    int jobs = 0;
    if (parser.values(Jobs).size() > 1)
      return "--jobs given twice";
    if (!ParseNumber(Bytes(parser.value(Jobs)), jobs) || jobs < 1 || jobs > MaxJobs)
      return "--jobs needs a number from 1 to " + std::to_string(MaxJobs);
    line.jobs = jobs;
  }
  if (parser.isSet(Shard)) {
    if (parser.values(Shard).size() > 1)
      return "--shard given twice";
    const std::string shard = Bytes(parser.value(Shard));
    const auto slash = shard.find('/');
    const std::string_view text = shard;
    // "2/4" splits into shard 2 and shards 4. The missing slash is tested first, since both substr
    // calls rely on its position. "2/4/8" fails because "4/8" is not wholly a number.
    if (slash == std::string::npos || !ParseNumber(text.substr(0, slash), line.shard) ||
        !ParseNumber(text.substr(slash + 1), line.shards) || line.shards < 1 || line.shard < 1 ||
        line.shard > line.shards)
      return "--shard needs K/N with 1 <= K <= N";
    // Kept apart from the numbers, because --shard 1/1 leaves the same values as no --shard at
    // all.
    line.shardGiven = true;
  }
  for (const QString& operand : parser.positionalArguments())
    line.files.push_back(Bytes(operand));
  // These checks need both the run and the files, so they come after the two are filled in.
  switch (line.run) {
    case CommandLine::Run::Solve:
      if (line.files.size() > 1)
        return "--solve reads one FILE at most";
      break;
    case CommandLine::Run::SolveRandom:
      if (!line.files.empty())
        return "--solve-random reads no file: " + ShownArgument(line.files.front());
      break;
    case CommandLine::Run::Merge:
      if (line.jobs)
        return "--jobs goes with --solve or --solve-random";
      break;
    // Reached when only --seed, --jobs or --shard chose the solver: the run is still Game.
    default:
      return "give --solve, --solve-random or --merge";
  }
  if (line.run != CommandLine::Run::SolveRandom && (line.seed || line.shardGiven))
    return std::string(line.seed ? "--seed" : "--shard") + " goes with --solve-random";
  return {};
}

}  // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
  CommandLine line;
  const std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  line.program = path.substr(path.find_last_of('/') + 1);
  // Latin-1 turns each byte into one character and back, so nothing is lost on the way.
  QStringList arguments;
  for (int n = 0; n < argc; ++n)
    arguments << QString::fromLatin1(argv[n]);
  if (arguments.isEmpty())
    arguments << QString();
  QCommandLineParser parser;
  AddOptions(parser);
  // parse reports an error by its result, where process would end the program.
  const bool parsed = parser.parse(arguments);
  // Tested before any fault, so help is shown even beside a wrong option; it wins over the version
  // when both are asked for.
  if (parser.isSet(Help) || parser.isSet(Version)) {
    line.run = parser.isSet(Help) ? CommandLine::Run::Help : CommandLine::Run::Version;
    return line;
  }
  bool solver = false;
  for (const QString& name : {Solve, SolveRandom, Merge, Seed, Jobs, Shard})
    solver = solver || parser.isSet(name);
  if (!parsed)
    line.fault = ArgumentFault(parser, arguments, argv, solver);
  if (solver) {
    if (line.fault.empty())
      line.fault = SolverFault(parser, line);
    // The solver's faults are told with its usage, so the run is the solver's either way.
    if (!line.solver())
      line.run = CommandLine::Run::Solve;
    return line;
  }
  // An option left to Qt makes the parse fail without a fault, so the fault is tested here and not
  // `parsed`.
  if (line.fault.empty() && parser.isSet(Deal)) {
    if (parser.values(Deal).size() > 1)
      line.fault = "--deal given twice";
    else
      line.dealLine = Bytes(parser.value(Deal));
  }
  return line;
}

std::string SolverUsage(std::string_view program) {
  const std::string name(program);
  return "usage: " + name + " --solve [FILE] [--jobs N]\n" + "       " + name +
         " --solve-random COUNT [--seed S] [--shard K/N] [--jobs N]\n" + "       " + name +
         " --merge [FILE...]\n";
}

std::string HelpText(std::string_view program, std::string_view title) {
  QCommandLineParser parser;
  AddOptions(parser);
  const std::string name(program);
  std::string text = "usage: " + name + " [--deal LINE]\n";
  const std::string solver = SolverUsage(program);
  text += "       " + solver.substr(solver.find(name));
  text += "\n" + std::string(title) +
          ", a patience game. Without options it opens the game's window. With --solve,\n"
          "--solve-random or --merge it opens none and needs no display: it answers whether\n"
          "deals can be won, and exits.\n\n";
  // Qt's own list of the options, without its usage line, which names no operands.
  const QString options = parser.helpText();
  text += Bytes(options.mid(options.indexOf(QStringLiteral("Options:"))));
  return text;
}

std::string VersionText(std::string_view program, std::string_view title) {
  return std::string(program) + " (" + std::string(title) + ") " + HALVORIN_VERSION + "\n";
}

// The 200 bounds the text inside the quotes; the two quotes come on top.
std::string ShownArgument(std::string_view argument) {
  return QuoteToken(argument, 200);
}
