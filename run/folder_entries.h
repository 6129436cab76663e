// The .bgl files below a folder as a run's entries: every regular file whose
// name ends in .bgl in any case, at any depth, in ascending byte order of its
// path below the folder, as if a list named them one per line. Each is
// named by the folder as given, joined to that path as the system joins
// names; the names below it are separated by '/'. A link to a
// folder is not followed, so that no walk goes round in a loop; a link to a
// file is a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/entry_source.h"

namespace vorlane {

class FolderEntries final : public EntrySource {
 public:
  // Walks the folder at once.
  explicit FolderEntries(const std::string& folder);

  std::optional<std::string> Next() override;
  bool failed() const override { return false; }

  std::int64_t count() const { return static_cast<std::int64_t>(paths_.size()); }
  // Folders below it that could not be read, and so are not searched.
  const std::vector<std::string>& unreadable() const { return unreadable_; }

 private:
  void Walk(const std::string& below);

  std::string root_;
  std::vector<std::string> paths_;  // below the folder, '/' between the parts
  std::vector<std::string> unreadable_;
  std::size_t next_ = 0;
};

}  // namespace vorlane
