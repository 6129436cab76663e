// The command line of vorlane-scan, validated rather than cut to fit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlane::cli {

struct Arguments {
  std::string listPath;                 // a list file, or a folder to search for .bgl files
  std::vector<std::string> codes;       // as typed on the command line, in UTF-8, in order
  std::optional<std::string> codesFrom;  // a file of further codes, one per line
  std::string toleranceText = "1";      // one digit
  std::optional<std::string> outFolder;
  bool json = false;
  bool quiet = false;
  int scanThreads = 0;  // 0 when not given
};

struct ParsedArguments {
  enum class Kind { Run, Help, Version, Error } kind = Kind::Error;
  Arguments arguments;
  std::string error;  // what is wrong, when kind is Error
};

ParsedArguments ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace vorlane::cli
