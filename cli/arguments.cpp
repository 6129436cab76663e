#include "cli/arguments.h"

#include <string_view>

namespace vorlane::cli {

const char* const kUsage =
    "Usage: vorlane-scan [OPTIONS] LIST|FOLDER [CODE [TOLERANCE]]\n"
    "\n"
    "Scans every file named in LIST (a text file, one path per line; relative\n"
    "paths are taken from LIST's folder), or every .bgl file below FOLDER, for\n"
    "the ICAO codes given and writes every hit into CODE.txt, one file per code:\n"
    "in LIST's folder, or for a FOLDER in the current directory.\n"
    "\n"
    "  CODE       up to 4 characters; \"\" searches for the empty code\n"
    "  TOLERANCE  one digit 0-9: how far a stored value may deviate (default 1)\n"
    "  -e CODE, --code CODE\n"
    "             search for CODE as well; may be given again, up to 64 codes\n"
    "  --codes-from FILE\n"
    "             search for every code in FILE as well, one per line\n"
    "  -t N, --tolerance N\n"
    "             the tolerance, when no CODE is given after LIST\n"
    "  -o DIR, --out DIR\n"
    "             write the result files into DIR, which must exist\n"
    "  --json     print every record as a JSON object on a line of its own\n"
    "             to stdout, then a summary object per code\n"
    "  -q, --quiet\n"
    "             print nothing but errors\n"
    "  --threads N, -j N\n"
    "             scan with up to N threads, 1 to 64 (default: one per core,\n"
    "             at most 8); the result files are the same for every N\n"
    "  --version  print the version\n"
    "  --help     show this help\n"
    "\n"
    "Every file is read once, however many codes. Exit status: 0 done, 1 a\n"
    "result file could not be fully written or the output could not be\n"
    "printed, 2 wrong arguments or an unusable list path, 128 + N when\n"
    "stopped by signal N.\n";

namespace {

ParsedArguments Error(std::string message) {
  ParsedArguments parsed;
  parsed.error = std::move(message);
  return parsed;
}

// A whole number from 1 to 64, digits only.
std::optional<int> ThreadCount(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  if (count < 1 || count > 64) return std::nullopt;
  return count;
}

bool IsDigit(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

// "-1" and the like are operands: a tolerance or a code, which the checks judge.
bool LooksLikeOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  ParsedArguments parsed;
  Arguments& result = parsed.arguments;
  std::optional<std::string> toleranceOption;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !LooksLikeOption(arg)) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.kind = ParsedArguments::Kind::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.kind = ParsedArguments::Kind::Version;
      return parsed;
    }
    if (arg == "--json") {
      result.json = true;
      continue;
    }
    if (arg == "--quiet" || arg == "-q") {
      result.quiet = true;
      continue;
    }
    const bool takesValue = arg == "--threads" || arg == "-j" || arg == "--code" || arg == "-e" ||
                            arg == "--codes-from" || arg == "--out" || arg == "-o" || arg == "--tolerance" ||
                            arg == "-t";
    if (!takesValue) return Error("unknown option '" + arg + "'");
    if (i + 1 == args.size()) return Error(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--threads" || arg == "-j") {
      const std::optional<int> count = ThreadCount(value);
      if (!count) return Error("the number of threads '" + value + "' is not a whole number from 1 to 64");
      result.scanThreads = *count;
    } else if (arg == "--code" || arg == "-e") {
      result.codes.push_back(value);
    } else if (arg == "--codes-from") {
      result.codesFrom = value;
    } else if (arg == "--out" || arg == "-o") {
      result.outFolder = value;
    } else {
      toleranceOption = value;
    }
  }
  const bool moreCodes = !result.codes.empty() || result.codesFrom;
  if (operands.empty() || (operands.size() < 2 && !moreCodes)) return Error("expected a list file and a code");
  if (operands.size() > 3) return Error("too many arguments");
  if (operands[0].empty()) return Error("the list file's path is empty");
  result.listPath = operands[0];
  if (operands.size() >= 2) result.codes.insert(result.codes.begin(), operands[1]);
  if (operands.size() == 3 && toleranceOption) return Error("the tolerance is given twice");
  const std::optional<std::string> tolerance = operands.size() == 3 ? operands[2] : toleranceOption;
  if (tolerance) {
    if (!IsDigit(*tolerance)) return Error("the tolerance '" + *tolerance + "' is not one digit 0-9");
    result.toleranceText = *tolerance;
  }
  parsed.kind = ParsedArguments::Kind::Run;
  return parsed;
}

}  // namespace vorlane::cli
