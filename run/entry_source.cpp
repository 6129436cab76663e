/*
 * Hands out a list's entries in order, at most the given count, and opens each one relative to the
 * list's folder.
 */
#include "run/entry_source.h"

#include "base/folders.h"
#include "run/path_from.h"

namespace vorlane {

ListEntries::ListEntries(std::string listPath, std::int64_t count)
    : listPath_(std::move(listPath)), folder_(SplitFolder(listPath_).folder), left_(count) {}

std::optional<std::string> ListEntries::Next() {
  if (left_ <= 0 || position_.failed) return std::nullopt;
  std::string entry = FetchListEntryAt(listPath_, position_);
  // What this entry holds is unknown, or not yet known.
  if (position_.failed || position_.noDescriptor) return std::nullopt;
  --left_;
  return entry;
}

SceneryFile ListEntries::Open(const std::string& entry) const { return SceneryFile(PathFrom(folder_, entry)); }

}  // namespace vorlane
