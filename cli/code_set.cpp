#include "cli/code_set.h"

#include <algorithm>
#include <optional>

#include "base/code_page.h"
#include "scan/pack_ident.h"
#include "scan/result_file.h"

namespace vorlane::cli {
namespace {

// The code's result file name as a file system that ignores case sees it.
std::string FoldedResultName(std::string_view code) { return ResultFileName(UpperCase1252(code)); }

}  // namespace

CodeSet GatherCodes(const std::vector<std::string>& typed) {
  CodeSet set;
  std::vector<std::string> folded;  // the result file names, case folded, of set.codes
  for (const std::string& text : typed) {
    const std::optional<std::string> code = Utf8ToCp1252(text);
    if (!code) {
      set.error = "the code '" + text + "' has a character outside Windows-1252";
      return set;
    }
    if (code->size() > kMaxIdentLength) {
      set.error = "the code '" + text + "' is longer than " + std::to_string(kMaxIdentLength) + " characters";
      return set;
    }
    const std::string upper = UpperCase1252(*code);
    if (std::any_of(set.codes.begin(), set.codes.end(),
                    [&](const std::string& known) { return UpperCase1252(known) == upper; })) {
      continue;
    }
    const std::string name = FoldedResultName(*code);
    const auto clash = std::find(folded.begin(), folded.end(), name);
    if (clash != folded.end()) {
      set.error = "the codes '" + Cp1252ToUtf8(set.codes[static_cast<std::size_t>(clash - folded.begin())]) +
                  "' and '" + text + "' would write the same result file";
      return set;
    }
    for (const char c : upper) {
      if (kIdentAlphabet.find(c) == std::string_view::npos) {
        set.warnings.push_back("the code '" + text + "' holds '" + Cp1252ToUtf8(std::string(1, c)) +
                               "', which no ident holds; it is searched for as a space");
        break;
      }
    }
    set.codes.push_back(*code);
    folded.push_back(name);
  }
  if (set.codes.size() > kMaxCodes) set.error = "more than " + std::to_string(kMaxCodes) + " codes";
  if (set.codes.empty()) set.error = "no code to search for";
  return set;
}

std::vector<std::string> CodeLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace vorlane::cli
