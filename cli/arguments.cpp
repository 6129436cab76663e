/*
 * Turns the command line into Arguments: long options with optional "=value", bundled short
 * options, a value either attached or taken from the next argument, and up to three operands.
 * Help, version and --generate end the parse before any operand checks. Otherwise the operands and
 * combinations of options are checked. Errors come back as a message in ParsedArguments rather
 * than as exceptions.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <string_view>

#include "cli/options.h"
#include "cli/shown_text.h"

namespace vorlane::cli {
namespace {

ParsedArguments Error(std::string message) {
  ParsedArguments parsed;
  parsed.error = std::move(message);
  return parsed;
}

// A whole number from 1 to 64, digits only.
std::optional<int> ThreadCount(std::string_view text) {
  // Longer text is rejected before the loop, so the count stays below 100 and cannot overflow;
  // "07" is read as 7.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  // "0" and "00" pass the digit check but fall below the range here.
  if (count < 1 || count > 64) return std::nullopt;
  return count;
}

bool IsDigit(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

// "-1" and the like are operands: a tolerance or a code, which the checks judge.
bool LooksLikeOption(std::string_view arg) {
  // "-" alone and "-5" count as operands, while "--" passes here and is caught as the end of
  // options further down.
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

// Linear search over the option table; the first entry with this name wins.
const Option* LongOption(std::string_view name) {
  for (const Option& option : Options()) {
    if (option.longName == name) return &option;
  }
  return nullptr;
}

const Option* ShortOption(char name) {
  for (const Option& option : Options()) {
    if (option.shortName == name) return &option;
  }
  return nullptr;
}

std::string NameOf(const Option& option) { return "--" + std::string(option.longName); }

// The index of value among the option's choices.
std::optional<std::size_t> ChoiceOf(const Option& option, std::string_view value) {
  // Callers cast the returned index straight to MatchMode, ColorChoice or HitClass, so each
  // option's choices must be listed in its enum's order.
  const auto found = std::find(option.choices.begin(), option.choices.end(), value);
  if (found == option.choices.end()) return std::nullopt;
  return static_cast<std::size_t>(found - option.choices.begin());
}

std::string Unknown(const Option& option, const std::string& value) {
  return NameOf(option) + " takes " + Alternatives(option.choices) + ", not " + Quoted(value);
}

// Takes one option's value into the arguments; a message when it is wrong.
std::optional<std::string> Take(const Option& option, const std::string& value, Arguments& result,
                                std::optional<std::string>& tolerance) {
  switch (option.id) {
    // Repeating --code or --codes-from adds more entries, --out keeps the last value given, and
    // the tolerance is held aside until the operands are known.
    case OptionId::Code: result.moreCodes.push_back(value); break;
    case OptionId::CodesFrom: result.codesFiles.push_back(value); break;
    case OptionId::Out: result.outFolder = value; break;
    case OptionId::Tolerance: tolerance = value; break;
    case OptionId::Threads: {
      const std::optional<int> count = ThreadCount(value);
      if (!count) return "the number of threads " + Quoted(value) + " is not a whole number from 1 to 64";
      result.scanThreads = *count;
      break;
    }
    case OptionId::Generate:
      if (!ChoiceOf(option, value)) return Unknown(option, value);
      result.generate = value;
      break;
    case OptionId::Match:
      if (const std::optional<std::size_t> mode = ChoiceOf(option, value)) {
        result.mode = static_cast<MatchMode>(*mode);
        break;
      }
      return Unknown(option, value);
    case OptionId::Color:
      if (const std::optional<std::size_t> color = ChoiceOf(option, value)) {
        result.color = static_cast<ColorChoice>(*color);
        break;
      }
      return Unknown(option, value);
    case OptionId::Only:
      // Splits on commas; every piece, including an empty one from a doubled or trailing comma,
      // must be a choice. For example, "field,data,field" yields Field then Data, because repeats
      // are dropped.
      for (std::size_t start = 0;;) {
        // A missing comma is clamped to the text's size, so the last piece reaches the end of the
        // value.
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string name = value.substr(start, comma - start);
        const std::optional<std::size_t> hitClass = ChoiceOf(option, name);
        if (!hitClass) return "--only takes classes of " + Alternatives(option.choices) + ", not " + Quoted(name);
        const auto chosen = static_cast<bgl::HitClass>(*hitClass);
        if (std::find(result.only.begin(), result.only.end(), chosen) == result.only.end()) result.only.push_back(chosen);
        if (comma == value.size()) break;
        start = comma + 1;
      }
      break;
    default: break;
  }
  return std::nullopt;
}

#if defined(_WIN32)
// cmd and PowerShell pass "C:\Scenery\" on as C:\Scenery" with the rest of
// the line: the backslash before the closing quote keeps the quote.
std::optional<std::string> QuoteHint(const std::string& operand) {
  // Only operands holding a double quote can be the shell's mangled trailing-backslash path.
  if (operand.find('"') == std::string::npos) return std::nullopt;
  return "the argument " + Quoted(operand) +
         " holds a quote: a quoted path that ends in a backslash (\"C:\\Scenery\\\") keeps its closing quote; "
         "leave out the last backslash (\"C:\\Scenery\") or double it (\"C:\\Scenery\\\\\")";
}
#endif

// The switch an option without a value turns on; null for the others.
bool* FlagOf(OptionId id, Arguments& args) {
  switch (id) {
    case OptionId::Json:
      return &args.json;
    case OptionId::Quiet:
      return &args.quiet;
    case OptionId::Show:
      return &args.show;
    case OptionId::AllHits:
      return &args.allHits;
    default:
      return nullptr;
  }
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  ParsedArguments parsed;
  Arguments& result = parsed.arguments;
  std::optional<std::string> toleranceOption;
  // What ends the parse at once: help, the version, --generate.
  std::optional<ParsedArguments::Kind> answer;
  bool optionsEnded = false;
  // Index 0 is the program's own name and is skipped.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
#if defined(_WIN32)
    // "/?" is honoured only before "--"; after it, "/?" is an operand like any other.
    if (!optionsEnded && arg == "/?") {
      parsed.kind = ParsedArguments::Kind::Help;
      return parsed;
    }
#endif
    // After "--", every argument is an operand, even one starting with a dash.
    if (optionsEnded || !LooksLikeOption(arg)) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // The options of this argument, each with its value when it takes one.
    std::vector<std::pair<const Option*, std::optional<std::string>>> found;
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      // "--out=dir" gives the name "out" and the value "dir"; "--out=" gives an empty value, which
      // is still a value.
      const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      const Option* option = LongOption(name);
      if (!option) return Error("unknown option " + Quoted(arg.substr(0, equals)));
      std::optional<std::string> value;
      if (equals != std::string::npos) {
        if (option->valueName.empty()) return Error("the option " + NameOf(*option) + " takes no value");
        value = arg.substr(equals + 1);
      }
      found.emplace_back(option, value);
    } else {
      // In a bundle such as "-qj" each character is an option. One that takes a value swallows the
      // rest of the argument ("-t4" gives threads 4), or takes the next argument when it is last.
      for (std::size_t k = 1; k < arg.size(); ++k) {
        const Option* option = ShortOption(arg[k]);
        if (!option) return Error("unknown option " + Quoted(std::string("-") + arg[k]));
        if (!option->valueName.empty() && k + 1 < arg.size()) {
          found.emplace_back(option, arg.substr(k + 1));
          break;
        }
        found.emplace_back(option, std::nullopt);
      }
    }
    for (auto& [option, value] : found) {
      if (option->id == OptionId::Help || option->id == OptionId::Version) {
        // value_or keeps the first of help, version or generate that appears, so "--version
        // --help" prints the version.
        answer = answer.value_or(option->id == OptionId::Help ? ParsedArguments::Kind::Help
                                                              : ParsedArguments::Kind::Version);
        continue;
      }
      if (bool* flag = FlagOf(option->id, result)) {
        *flag = true;
        continue;
      }
      if (!value) {
        // The next argument is taken as the value even when it looks like an option, so "--out
        // --json" names a folder "--json".
        if (i + 1 == args.size()) return Error(NameOf(*option) + " needs a value");
        value = args[++i];
      }
      if (const std::optional<std::string> wrong = Take(*option, *value, result, toleranceOption)) return Error(*wrong);
      // Generate is validated like any option and the loop goes on, so a bad argument after it
      // still ends in an error.
      if (option->id == OptionId::Generate) answer = answer.value_or(ParsedArguments::Kind::Generate);
    }
  }
  // Help, version and generate skip every operand and combination check below.
  if (answer) {
    parsed.kind = *answer;
    return parsed;
  }
#if defined(_WIN32)
  for (const std::string& operand : operands) {
    if (const std::optional<std::string> hint = QuoteHint(operand)) return Error(*hint);
  }
#endif
  const bool moreCodes = !result.moreCodes.empty() || !result.codesFiles.empty();
  // A list file alone is enough when codes come from --code or --codes-from; otherwise a list file
  // and a code are required.
  if (operands.empty() || (operands.size() < 2 && !moreCodes)) return Error("expected a list file and a code");
  if (operands.size() > 3) return Error("too many arguments");
  if (operands[0].empty()) return Error("the list file's path is empty");
  result.listPath = operands[0];
  if (operands.size() >= 2) result.code = operands[1];
  // A tolerance may come as the third operand or as the option, but not as both.
  if (operands.size() == 3 && toleranceOption) return Error("the tolerance is given twice");
  const std::optional<std::string> tolerance = operands.size() == 3 ? operands[2] : toleranceOption;
  if (tolerance) {
    // kMatchModes is indexed by the mode enum to name the mode in the message.
    if (result.mode != MatchMode::Tolerance) {
      const std::string mode(kMatchModes[static_cast<std::size_t>(result.mode)]);
      return Error("--match " + mode + " takes no tolerance: it finds every " +
                   (result.mode == MatchMode::Ident ? "type tag" : "region") + " of the code");
    }
    if (!IsDigit(*tolerance)) return Error("the tolerance " + Quoted(*tolerance) + " is not one digit 0-9");
    // The single digit becomes its value, so "7" gives 7.
    result.tolerance = (*tolerance)[0] - '0';
  }
  if (result.outFolder && result.mode != MatchMode::Tolerance) {
    return Error("--match " + std::string(kMatchModes[static_cast<std::size_t>(result.mode)]) +
                 " writes no result file, so --out has nothing to write");
  }
  if (result.show && result.json) return Error("--show and --json both print to stdout; give one of them");
  // --all-hits only changes the listing, so it is refused when Lists says none is printed.
  if (result.allHits && !Lists(result)) return Error("--all-hits unfolds the listing, which this run does not print");
  if (!result.only.empty() && !Lists(result) && !result.json) {
    return Error("--only chooses what the listing and --json print, neither of which this run prints");
  }
  parsed.kind = ParsedArguments::Kind::Run;
  return parsed;
}

// --show always prints the listing; otherwise it is printed only outside tolerance mode, and only
// when neither --json nor --quiet is given.
bool Lists(const Arguments& args) {
  return args.show || (args.mode != MatchMode::Tolerance && !args.json && !args.quiet);
}

}  // namespace vorlane::cli
