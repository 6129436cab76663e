// A codes file: one code per line, read line by line so that its size never
// matters. CR LF or LF ends a line, empty lines are skipped, and a UTF-8
// byte-order mark at the start is skipped; after a UTF-16 one (as Windows
// PowerShell 5.1 writes) the file is UTF-16. A line that is valid UTF-8 is
// read as UTF-8, any other as Windows-1252, as the list's lines are.
#pragma once

#include <optional>
#include <string>

#include "cli/code_set.h"

namespace vorlane::cli {

// Adds the file's codes to `codes` in order, and stops at the first that
// codes refuses (the 65th, say). A message, in one line, when the file
// cannot be read, is not text, or has a line longer than a code.
std::optional<std::string> AddCodesFile(const std::string& path, CodeGatherer& codes);

}  // namespace vorlane::cli
