#include "run/entry_source.h"

namespace vorlane {

std::optional<std::string> ListEntries::Next() {
  if (left_ <= 0 || position_.failed) return std::nullopt;
  std::string entry = FetchListEntryAt(listPath_, position_);
  // What this entry holds is unknown, or not yet known.
  if (position_.failed || position_.noDescriptor) return std::nullopt;
  --left_;
  return entry;
}

}  // namespace vorlane
