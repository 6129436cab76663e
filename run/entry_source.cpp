#include "run/entry_source.h"

namespace vorlane {

std::optional<std::string> ListEntries::Next() {
  if (left_ <= 0 || position_.failed) return std::nullopt;
  std::string entry = FetchListEntryAt(listPath_, position_);
  if (position_.failed) return std::nullopt;  // what this entry holds is unknown
  --left_;
  return entry;
}

}  // namespace vorlane
