/*
 * Builds the texts that --generate prints from the option table shared with the parser: bash, zsh,
 * fish and PowerShell completion scripts and a roff manual page. Each generator walks Options()
 * once and maps each option's ValueKind to its shell's way of completing a value: nothing, free
 * text, files, folders or a fixed list of choices. Of the number options, only the tolerance is
 * completed, from the digits 0-9. Help texts are cut to their first sentence and quoted by each
 * shell's rules. Generated chooses the text by kind and falls back to the manual page.
 */
#include "cli/generate.h"

#include "cli/options.h"

namespace vorlane::cli {
namespace {

// The ten values that a one-digit tolerance takes, used by the bash, zsh and fish scripts alike.
std::string Tolerances() { return "0 1 2 3 4 5 6 7 8 9"; }

// An option's choices, separated by spaces.
std::string Choices(const Option& option) {
  std::string choices;
  for (const std::string_view choice : option.choices) {
    if (!choices.empty()) choices += ' ';
    choices += choice;
  }
  return choices;
}

std::string ShortName(const Option& option) { return std::string{'-', option.shortName}; }
std::string LongName(const Option& option) { return std::string("--").append(option.longName); }

// An option's help up to its first full stop: a completion shows one line.
std::string_view FirstSentence(std::string_view help) {
  // A full stop counts only when a space follows it. "Quiet. Prints nothing." gives "Quiet",
  // "Quiet." gives "Quiet", and a text with no full stop stays whole.
  const std::size_t stop = help.find(". ");
  return stop == std::string_view::npos ? help.substr(0, help.size() - (help.ends_with('.') ? 1 : 0))
                                        : help.substr(0, stop);
}

// Text between single quotes in bash, zsh, fish and PowerShell alike,
// where a quote is closed, escaped and opened again ('\'').
std::string ShellQuoted(std::string_view text, std::string_view quoteInside = "'\\''") {
  std::string quoted = "'";
  for (const char c : text) {
    // Each quote becomes quoteInside. With the default, it's gives 'it'\''s'. Fish passes \' and
    // PowerShell passes '' as their own escapes inside single quotes.
    if (c == '\'') {
      quoted += quoteInside;
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string Bash() {
  std::string words;
  std::string cases;
  for (const Option& option : Options()) {
    // names is a bash case pattern such as "-t|--tolerance". words collects every option name, for
    // completing a word that starts with '-'.
    std::string names = LongName(option);
    if (option.shortName != '\0') names = ShortName(option) + "|" + names;
    if (!words.empty()) words += ' ';
    words += LongName(option);
    if (option.shortName != '\0') words += ' ' + ShortName(option);
    switch (option.value) {
      case ValueKind::None: break;
      // A text value returns with COMPREPLY empty, so nothing is offered while the value is typed.
      case ValueKind::Text: cases += "    " + names + ") return 0 ;;\n"; break;
      case ValueKind::Number:
        // Only the tolerance gets a word list. Other numbers, such as the thread count, are left
        // to be typed.
        cases += "    " + names + ")\n      " +
                 (option.id == OptionId::Tolerance ? "COMPREPLY=($(compgen -W '" + Tolerances() + "' -- \"$cur\"))\n      "
                                                   : "") +
                 "return 0 ;;\n";
        break;
      case ValueKind::File:
        cases += "    " + names + ")\n      COMPREPLY=($(compgen -f -- \"$cur\"))\n      return 0 ;;\n";
        break;
      case ValueKind::Folder:
        cases += "    " + names + ")\n      COMPREPLY=($(compgen -d -- \"$cur\"))\n      return 0 ;;\n";
        break;
      case ValueKind::Choice:
        cases += "    " + names + ")\n      COMPREPLY=($(compgen -W '" + Choices(option) +
                 "' -- \"$cur\"))\n      return 0 ;;\n";
        break;
    }
  }
  // The case on the previous word comes first. When that word is an option taking a value, the
  // current word is its value and the function returns before options or files are offered.
  // Otherwise a word starting with '-' gets option names and any other word gets file names.
  return "# bash completion for vorlane-scan; made by vorlane-scan --generate complete-bash\n"
         "_vorlane_scan() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
         "  local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  COMPREPLY=()\n"
         "  case $prev in\n" +
         cases +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W '" +
         words +
         "' -- \"$cur\"))\n"
         "  else\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _vorlane_scan vorlane-scan\n";
}

// zsh's _arguments reads ':' and brackets in a help text as its own.
std::string ZshHelp(std::string_view help) {
  std::string escaped;
  for (const char c : FirstSentence(help)) {
    // The help is cut to its first sentence before [, ] and : are escaped, so only that sentence
    // appears in zsh's list.
    if (c == '[' || c == ']' || c == ':') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Zsh() {
  std::string arguments;
  for (const Option& option : Options()) {
    // Options that may be repeated get '*' so zsh offers them again. Each other option gets the
    // exclusion list "(-x --long)", so once either form is used neither is offered again.
    const bool repeated = option.id == OptionId::Code || option.id == OptionId::CodesFrom || option.id == OptionId::Only;
    // For _arguments, "=" after a long name and "+" after a short one let the value follow in the
    // same word or in the next one.
    const std::string longName = LongName(option) + (option.valueName.empty() ? "" : "=");
    std::string argument = repeated ? "'*'" : "";
    if (option.shortName != '\0') {
      const std::string shortName = ShortName(option) + (option.valueName.empty() ? "" : "+");
      if (!repeated) argument += "'(" + ShortName(option) + " " + LongName(option) + ")'";
      argument += "{" + shortName + "," + longName + "}";
    } else {
      argument += longName;
    }
    // The single quote opened before '[' is closed at the end of the line below, so the help and
    // the value's action form one quoted word.
    argument += "'[" + ZshHelp(option.help) + "]";
    switch (option.value) {
      case ValueKind::None: break;
      case ValueKind::Text: argument += ":" + std::string(option.valueName) + ": "; break;
      case ValueKind::Number:
        argument += ":" + std::string(option.valueName) + ":" +
                    (option.id == OptionId::Tolerance ? "(" + Tolerances() + ")" : " ");
        break;
      case ValueKind::File: argument += ":" + std::string(option.valueName) + ":_files"; break;
      case ValueKind::Folder: argument += ":" + std::string(option.valueName) + ":_files -/"; break;
      case ValueKind::Choice: argument += ":" + std::string(option.valueName) + ":(" + Choices(option) + ")"; break;
    }
    arguments += "  " + argument + "' \\\n";
  }
  // -s lets single-letter options be bundled as the parser allows, and -S makes "--" end the
  // options. The three numbered specs complete LIST, CODE and TOLERANCE.
  return "#compdef vorlane-scan\n"
         "# zsh completion for vorlane-scan; made by vorlane-scan --generate complete-zsh\n"
         "_arguments -s -S \\\n" +
         arguments +
         "  '1:list file or folder:_files' \\\n"
         "  '2:code: ' \\\n"
         "  '3:tolerance:(" +
         Tolerances() + ")'\n";
}

std::string Fish() {
  std::string lines = "# fish completion for vorlane-scan; made by vorlane-scan --generate complete-fish\n";
  for (const Option& option : Options()) {
    std::string line = "complete -c vorlane-scan";
    if (option.shortName != '\0') line += std::string(" -s ") + option.shortName;
    line += " -l " + std::string(option.longName);
    // -x takes a value and offers no files. -r -F takes a value and offers files. -a lists the
    // candidates.
    switch (option.value) {
      case ValueKind::None: break;
      case ValueKind::Text: line += " -x"; break;
      case ValueKind::Number:
        line += " -x";
        if (option.id == OptionId::Tolerance) line += " -a " + ShellQuoted(Tolerances());
        break;
      case ValueKind::File: line += " -r -F"; break;
      case ValueKind::Folder: line += " -x -a '(__fish_complete_directories)'"; break;
      case ValueKind::Choice: line += " -x -a " + ShellQuoted(Choices(option)); break;
    }
    // Inside fish's single quotes a quote is written \', so ShellQuoted gets that escape instead
    // of the close-and-reopen form.
    lines += line + " -d " + ShellQuoted(FirstSentence(option.help), "\\'") + "\n";
  }
  return lines;
}

std::string PowerShell() {
  std::string options;
  for (const Option& option : Options()) {
    // PowerShell writes a quote inside single quotes as two quotes, so "it's" becomes 'it''s'.
    const std::string help = ShellQuoted(FirstSentence(option.help), "''");
    options += "    @('" + LongName(option) + "', " + help + ")\n";
    if (option.shortName != '\0') options += "    @('" + ShortName(option) + "', " + help + ")\n";
  }
  std::string choices;
  // $choices is keyed by the long name alone, as '--color' = @('never', ...), and it only holds
  // options whose value is a Choice.
  for (const Option& option : Options()) {
    if (option.value != ValueKind::Choice) continue;
    std::string values;
    for (const std::string_view choice : option.choices) {
      values += values.empty() ? "'" : ", '";
      values += choice;
      values += '\'';
    }
    choices += "    '" + LongName(option) + "' = @(" + values + ")\n";
  }
  // When the word being completed is empty, the cursor follows a space, so the last element is the
  // previous word. Otherwise the last element is the word itself and the previous word is [-2].
  // Values are offered only after a choice option, and names only for a word starting with '-'.
  return "# PowerShell completion for vorlane-scan; made by vorlane-scan --generate complete-powershell\n"
         "Register-ArgumentCompleter -Native -CommandName 'vorlane-scan', 'vorlane-scan.exe' -ScriptBlock {\n"
         "  param($wordToComplete, $commandAst, $cursorPosition)\n"
         "  $options = @(\n" +
         options +
         "  )\n"
         "  $choices = @{\n" +
         choices +
         "  }\n"
         "  $elements = @($commandAst.CommandElements | ForEach-Object { $_.ToString() })\n"
         "  $previous = if ($wordToComplete) { $elements[-2] } else { $elements[-1] }\n"
         "  if ($choices.ContainsKey($previous)) {\n"
         "    $choices[$previous] | Where-Object { $_ -like \"$wordToComplete*\" } | ForEach-Object {\n"
         "      [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterValue', $_)\n"
         "    }\n"
         "    return\n"
         "  }\n"
         "  if ($wordToComplete -like '-*') {\n"
         "    $options | Where-Object { $_[0] -like \"$wordToComplete*\" } | ForEach-Object {\n"
         "      [System.Management.Automation.CompletionResult]::new($_[0], $_[0], 'ParameterName', $_[1])\n"
         "    }\n"
         "  }\n"
         "}\n";
}

// Text for roff: backslashes and minus signs escaped, and no line that
// starts with a control character.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // \e is roff's printable backslash, and \- keeps a hyphen from printing as a hyphenation dash.
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A leading '.' or quote would be read as a roff request. The zero-width \& in front makes it
  // text. Only the start of the whole text is checked.
  if (out.starts_with('.') || out.starts_with('\'')) out.insert(0, "\\&");
  return out;
}

std::string Manual(std::string_view version) {
  std::string page = ".TH VORLANE\\-SCAN 1 \"\" \"vorlane-scan " + std::string(version) +
                     "\" \"User Commands\"\n"
                     ".SH NAME\n"
                     "vorlane\\-scan \\- find where an airport or navigation\\-aid ident is stored in scenery files\n"
                     ".SH SYNOPSIS\n"
                     ".B vorlane\\-scan\n"
                     "[\\fIOPTIONS\\fR] \\fILIST\\fR|\\fIFOLDER\\fR [\\fICODE\\fR [\\fITOLERANCE\\fR]]\n"
                     ".SH DESCRIPTION\n" +
                     Roff(kDescription) + "\n.SH ARGUMENTS\n";
  for (const Operand& operand : Operands()) {
    page += ".TP\n.I " + Roff(operand.name) + "\n" + Roff(operand.help) + "\n";
  }
  page += ".SH OPTIONS\n";
  for (const Option& option : Options()) {
    page += ".TP\n";
    const std::string value = option.valueName.empty() ? "" : " \\fI" + std::string(option.valueName) + "\\fR";
    // ShortName gives "-t", so the added backslash makes roff's "\-t". The long name's own hyphens
    // are escaped by Roff.
    if (option.shortName != '\0') page += "\\fB\\" + ShortName(option) + "\\fR" + value + ", ";
    page += "\\fB\\-\\-" + Roff(option.longName) + "\\fR" + value + "\n" + Roff(option.help) + "\n";
  }
  page += ".PP\nOptions take their value attached too (\\fB\\-t0\\fR, \\fB\\-\\-threads=2\\fR); "
          "\\fB\\-\\-\\fR ends the options.\n.SH EXIT STATUS\n";
  for (const ExitStatus& status : ExitStatuses()) {
    page += ".TP\n.B " + Roff(status.status) + "\n" + Roff(status.meaning) + "\n";
  }
  // The doubled backslashes in the C++ source become roff's \e, so the printf line prints as
  // 'EDDF\nEDDM\n'.
  page += ".SH EXAMPLES\n"
          "Every airport of a list, in every scenery file of a library, the result files into \\fIresults\\fR:\n"
          ".PP\n.nf\n"
          ".RS\n"
          "printf 'EDDF\\enEDDM\\en' > airports.txt\n"
          "vorlane\\-scan \\-\\-codes\\-from airports.txt \\-o results \\-t 0 /path/to/Scenery\n"
          ".RE\n.fi\n";
  return page;
}

}  // namespace

std::string Generated(std::string_view kind, std::string_view version) {
  // Any kind other than these four gives the manual page, so the caller is expected to have
  // checked kind against kGenerateKinds.
  if (kind == "complete-bash") return Bash();
  if (kind == "complete-zsh") return Zsh();
  if (kind == "complete-fish") return Fish();
  if (kind == "complete-powershell") return PowerShell();
  return Manual(version);
}

}  // namespace vorlane::cli
