/*
 * Gathers the codes of one pass into a CodeSet, one Add at a time. Each code is converted from
 * UTF-8 to Windows-1252 and checked for length. Its upper case detects repeats, and its result
 * file name detects clashes with earlier codes. The first error sticks in set_.error, and every
 * later Add returns false at once. Finish turns an empty, error-free set into an error and moves
 * the set out.
 */
#include "cli/code_set.h"

#include <algorithm>
#include <optional>

#include "base/code_page.h"
#include "cli/shown_text.h"
#include "scan/pack_ident.h"
#include "run/result_file.h"

namespace vorlane::cli {

bool CodeGatherer::Fail(std::string message, std::string_view where) {
  if (!where.empty()) message += " (" + std::string(where) + ")";
  set_.error = std::move(message);
  return false;
}

bool CodeGatherer::Add(std::string_view typed, std::string_view where) {
  // An error already kept makes every later Add refuse, so the message reported is always the
  // first one.
  if (!set_.error.empty()) return false;
  const std::optional<std::string> code = Utf8ToCp1252(typed);
  if (!code) return Fail("the code " + Quoted(typed) + " has a character outside Windows-1252", where);
  if (code->size() > kMaxIdentLength) {
    return Fail("the code " + Quoted(typed) + " is longer than " + std::to_string(kMaxIdentLength) + " characters",
                where);
  }
  // Comparing in upper case makes "eddf" and "EDDF" one code: the later spelling is dropped
  // without a warning and Add still returns true.
  const std::string upper = UpperCase1252(*code);
  // At most 64 codes are ever kept, so the look-ups stay short.
  if (std::find(upper_.begin(), upper_.end(), upper) != upper_.end()) return true;
  const std::string name = ResultFileName(upper);
  const auto clash = std::find(folded_.begin(), folded_.end(), name);
  // The index into set_.codes is valid because codes, upper_ and folded_ are pushed together below
  // and stay the same length.
  if (clash != folded_.end()) {
    return Fail("the codes " + Quoted(Cp1252ToUtf8(set_.codes[static_cast<std::size_t>(clash - folded_.begin())])) + " and " +
                    Quoted(typed) + " would write the same result file",
                where);
  }
  // The cap is checked after repeats, so repeating a kept code is still accepted when 64 are held.
  if (set_.codes.size() == kMaxCodes) return Fail("more than " + std::to_string(kMaxCodes) + " codes", where);
  // Only the first character outside kIdentAlphabet is warned about, and the code is kept all the
  // same.
  for (const char c : upper) {
    if (kIdentAlphabet.find(c) == std::string_view::npos) {
      set_.warnings.push_back("the code " + Quoted(typed) + " holds " + Quoted(Cp1252ToUtf8(std::string(1, c))) +
                              ", which no ident holds; it is searched for as a space");
      break;
    }
  }
  set_.codes.push_back(*code);
  upper_.push_back(upper);
  folded_.push_back(name);
  return true;
}

CodeSet CodeGatherer::Finish() {
  if (set_.error.empty() && set_.codes.empty()) set_.error = "no code to search for";
  return std::move(set_);
}

}  // namespace vorlane::cli
