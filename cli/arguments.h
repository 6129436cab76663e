// The command line of vorlane-scan, read as getopt reads one: options
// anywhere before "--", long ones with their value after "=" or as the next
// argument, short ones bundled ("-qj2") with their value attached or as the
// next argument. Values are validated rather than cut to fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bgl/label.h"
#include "scan/kernels/targets.h"

namespace vorlane::cli {

// When the listing is coloured: in the order of kColorChoices.
enum class ColorChoice { Never, Auto, Always };

struct Arguments {
  std::string listPath;                   // a list file, or a folder to search for .bgl files
  std::optional<std::string> code;        // the operand after LIST, as typed, in UTF-8
  std::vector<std::string> moreCodes;     // of -e, in order
  std::vector<std::string> codesFiles;    // of --codes-from, in order
  std::int64_t tolerance = 1;             // one digit 0-9
  MatchMode mode = MatchMode::Tolerance;
  std::optional<std::string> outFolder;
  bool json = false;
  bool show = false;     // --show; the ident and airport modes list without it too
  bool allHits = false;
  std::vector<bgl::HitClass> only;  // empty: every class
  ColorChoice color = ColorChoice::Auto;
  bool quiet = false;
  int scanThreads = 0;  // 0 when not given
  std::string generate;  // what --generate asked for
};

struct ParsedArguments {
  enum class Kind { Run, Help, Version, Generate, Error } kind = Kind::Error;
  Arguments arguments;
  std::string error;  // what is wrong, in one line, when kind is Error
};

ParsedArguments ParseArguments(const std::vector<std::string>& args);

// Whether the run prints the listing: asked for, or the ident and airport
// modes' own output, unless JSON lines take stdout or -q keeps it quiet.
bool Lists(const Arguments& args);

}  // namespace vorlane::cli
