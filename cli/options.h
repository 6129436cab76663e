// The options of vorlane-scan, in one table from which the parser, the help
// text, the shell completions and the manual page are all made, so that
// none of them can leave an option out.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorlane::cli {

enum class OptionId {
  Code,
  CodesFrom,
  Tolerance,
  Match,
  Out,
  Json,
  Show,
  AllHits,
  Only,
  Color,
  Quiet,
  Threads,
  Generate,
  Version,
  Help
};

// What an option's value is, for the completions.
enum class ValueKind { None, Text, File, Folder, Number, Choice };

struct Option {
  OptionId id;
  char shortName;             // '\0' when it has none
  std::string_view longName;  // without the leading "--"
  std::string_view valueName;  // "CODE", "FILE", ...; empty for a flag
  ValueKind value;
  std::string_view help;  // a sentence or two, without line breaks
  std::span<const std::string_view> choices = {};  // what a Choice may be
};

std::span<const Option> Options();

// What --generate makes.
inline constexpr std::string_view kGenerateKinds[] = {"complete-bash", "complete-zsh", "complete-fish",
                                                      "complete-powershell", "man"};
// How --match searches, and when --color colours, in the order of
// MatchMode and ColorChoice.
inline constexpr std::string_view kMatchModes[] = {"tolerance", "ident", "airport"};
inline constexpr std::string_view kColorChoices[] = {"never", "auto", "always"};

// "a, b or c".
std::string Alternatives(std::span<const std::string_view> choices);

// The operands, each with its help.
struct Operand {
  std::string_view name;
  std::string_view help;
};
std::span<const Operand> Operands();

inline constexpr std::string_view kSynopsis = "vorlane-scan [OPTIONS] LIST|FOLDER [CODE [TOLERANCE]]";

// What the program does, a paragraph.
inline constexpr std::string_view kDescription =
    "Scans every file named in LIST (a text file, one path per line; relative paths are taken from LIST's "
    "folder), or every .bgl file below FOLDER, for the ICAO codes given and writes every hit into CODE.txt, "
    "one file per code: in LIST's folder, or for a FOLDER in the current directory; the searches of --match "
    "ident and airport print what they find instead. Every file is read once, however many codes.";

struct ExitStatus {
  std::string_view status;
  std::string_view meaning;
};
std::span<const ExitStatus> ExitStatuses();

// The help text of --help, wrapped for an 80-column terminal.
std::string UsageText();

}  // namespace vorlane::cli
