/*
 * Holds the option, operand and exit status tables and builds the --help text from them. Each
 * entry is laid out as a name column and then its help, wrapped by Wrapped at column 13 within 79
 * columns. A name too wide for the column puts its help on the next line. Choice options point at
 * their lists of allowed values through the choices span.
 */
#include "cli/options.h"

#include "bgl/label.h"

namespace vorlane::cli {
namespace {

// The table's order is the order of --help; Choice entries name their allowed values through the
// last field.
constexpr Option kOptions[] = {
    {OptionId::Code, 'e', "code", "CODE", ValueKind::Text,
     "Search for CODE as well; may be given again, up to 64 codes in all."},
    {OptionId::CodesFrom, '\0', "codes-from", "FILE", ValueKind::File,
     "Search for every code in FILE as well, one per line; may be given again."},
    {OptionId::Tolerance, 't', "tolerance", "N", ValueKind::Number,
     "The tolerance, one digit 0-9, when no CODE is given after LIST."},
    {OptionId::Match, '\0', "match", "MODE", ValueKind::Choice,
     "How to search: tolerance (the default) finds the ident shifted left by five bits and the ident itself, "
     "each within the tolerance, and writes CODE.txt; ident finds the shifted ident with any type tag in its low "
     "five bits, and the ident itself; airport finds the ident shifted left by eleven bits with any region below "
     "it, the records that belong to the airport. ident and airport take no tolerance, write no result file and "
     "print the listing.",
     kMatchModes},
    {OptionId::Out, 'o', "out", "DIR", ValueKind::Folder, "Write the result files into DIR, which must exist."},
    {OptionId::Json, '\0', "json", "", ValueKind::None,
     "Print every hit, with what its place in the file is, and every missing file as a JSON object on a line "
     "of its own to stdout, then a summary object per code."},
    {OptionId::Show, '\0', "show", "", ValueKind::None,
     "Print per file what was found to stdout: how many hits sit in each kind of place, then each hit on a "
     "known field with its position and label; hits of one kind beyond three are folded into a count."},
    {OptionId::AllHits, '\0', "all-hits", "", ValueKind::None,
     "List every hit instead of folding them; a file's count of each kind then follows its hits."},
    {OptionId::Only, '\0', "only", "CLASS[,CLASS...]", ValueKind::Choice,
     "Keep in the listing and the JSON lines only hits of these classes: field, record, data, structure, "
     "damaged, not-bgl; may be given again. The result file keeps every hit.",
     bgl::kClassNames},
    {OptionId::Color, '\0', "color", "WHEN", ValueKind::Choice,
     "Colour the listing: never, auto (the default: on a terminal, unless NO_COLOR is set) or always.",
     kColorChoices},
    {OptionId::Quiet, 'q', "quiet", "", ValueKind::None,
     "Print nothing but errors and what --json or --show ask for; the searches of --match ident and airport "
     "then print nothing else and stop at the first hit, as grep -q does."},
    {OptionId::Threads, 'j', "threads", "N", ValueKind::Number,
     "Scan with up to N threads, 1 to 64 (default: one per core, at most 8); the result files are the same "
     "for every N."},
    {OptionId::Generate, '\0', "generate", "KIND", ValueKind::Choice,
     "Print a shell completion script or the manual page: complete-bash, complete-zsh, complete-fish, "
     "complete-powershell or man.",
     kGenerateKinds},
    {OptionId::Version, '\0', "version", "", ValueKind::None, "Print the version."},
    {OptionId::Help, 'h', "help", "", ValueKind::None, "Show this help."},
};

// Listed in the order of the synopsis.
constexpr Operand kOperands[] = {
    {"LIST|FOLDER", "A list file, one path per line, or a folder to search for .bgl files."},
    {"CODE", "Up to 4 characters; \"\" searches for the empty code."},
    {"TOLERANCE", "One digit 0-9: how far a stored value may deviate (default 1)."},
};

// Each status is printed in its own column of width kIndent in the help text.
constexpr ExitStatus kExitStatuses[] = {
    {"0", "Something was found, for any of the codes."},
    {"1", "The scan went through and found nothing."},
    {"2", "An error: wrong arguments, a list or folder that could not be read, a result file that could not "
          "be written, output that could not be printed."},
    {"128+N", "Stopped by signal N (130 for Ctrl-C; 141 when the reader of the output went away)."},
};

// Words of text in lines of at most `width` characters, each line after the
// indent.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t width, std::size_t firstColumn) {
  // column tracks the width of the current line, starting after whatever text the caller has
  // already put on it.
  std::string out;
  std::size_t column = firstColumn;
  // Text already on the line (a name before its help) is kept apart by a
  // space at least.
  bool lineStarted = firstColumn >= indent && firstColumn > 0;
  // Words are split at single spaces; a word with no space after it takes the rest of the text.
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    // A word that would pass width starts a new indented line. A word longer than the whole width
    // is still put on a line of its own, never split.
    if (lineStarted && column + 1 + word.size() > width) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      lineStarted = false;
    }
    // When the line has no text yet, it is padded to the indent. A name of 6 characters with
    // indent 13 gets 7 spaces before the help.
    if (lineStarted) {
      out += ' ';
      ++column;
    } else if (column < indent) {
      out += std::string(indent - column, ' ');
      column = indent;
    }
    out += word;
    column += word.size();
    lineStarted = true;
  }
  // Every call ends with a line break, so entries can be joined as they are.
  return out + '\n';
}

}  // namespace

std::span<const Option> Options() { return kOptions; }

// One choice gives just it, none an empty text, and "or" goes before the last of several.
std::string Alternatives(std::span<const std::string_view> choices) {
  std::string text;
  for (std::size_t k = 0; k < choices.size(); ++k) {
    text += k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ";
    text += choices[k];
  }
  return text;
}
std::span<const Operand> Operands() { return kOperands; }
std::span<const ExitStatus> ExitStatuses() { return kExitStatuses; }

std::string UsageText() {
  // The help column; with kWidth at 79 no line reaches the 80th column.
  constexpr std::size_t kIndent = 13;
  constexpr std::size_t kWidth = 79;
  std::string text = "Usage: " + std::string(kSynopsis) + "\n\n" + Wrapped(kDescription, 0, kWidth, 0) + "\n";
  for (const Operand& operand : kOperands) {
    const std::string name = std::string("  ").append(operand.name);
    // A name that leaves a space before column 13 shares its line with the help. "  CODE" does,
    // but "  LIST|FOLDER" is 13 characters and puts its help below.
    text += name.size() + 1 < kIndent ? name + Wrapped(operand.help, kIndent, kWidth, name.size())
                                      : name + "\n" + Wrapped(operand.help, kIndent, kWidth, 0);
  }
  for (const Option& option : kOptions) {
    std::string names = "  ";
    // A short name is shown first with its own value name: "-e CODE, --code CODE".
    if (option.shortName != '\0') {
      names += '-';
      names += option.shortName;
      if (!option.valueName.empty()) names.append(" ").append(option.valueName);
      names += ", ";
    }
    names.append("--").append(option.longName);
    if (!option.valueName.empty()) names.append(" ").append(option.valueName);
    // A long name goes on a line of its own, the help below it.
    text += names.size() + 1 < kIndent ? names + Wrapped(option.help, kIndent, kWidth, names.size())
                                       : names + "\n" + Wrapped(option.help, kIndent, kWidth, 0);
  }
  text += "\nOptions take their value attached too (-t0, --threads=2); -- ends the options.\n\nExit status:\n";
  for (const ExitStatus& status : kExitStatuses) {
    text += "  " + std::string(status.status);
    // The status takes 2 + its width columns already, so Wrapped pads from there to the help
    // column.
    text += Wrapped(status.meaning, kIndent, kWidth, 2 + status.status.size());
  }
  return text;
}

}  // namespace vorlane::cli
