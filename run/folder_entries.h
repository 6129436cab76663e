// The .bgl files below a folder as a run's entries: every regular file whose
// name ends in .bgl in any case, at any depth, in ascending byte order of its
// path below the folder, as if a list named them one per line. Each is
// named by the folder as given, joined to that path as the system joins
// names ('\' between them on Windows, '/' elsewhere). A link to a folder
// is not followed, so that no walk goes round in a loop; a link to a file
// is a file. The folder is held open for the run, and its files are opened from
// it, so that any depth and any length of path works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/folder_tree.h"
#include "run/entry_source.h"

namespace vorlane {

class FolderEntries final : public EntrySource {
 public:
  // Walks the folder at once.
  explicit FolderEntries(const std::string& folder);

  std::optional<std::string> Next() override;
  bool failed() const override { return false; }
  SceneryFile Open(const std::string& entry) const override;
  std::size_t descriptors() const override { return 1; }  // the folder's

  std::int64_t count() const { return static_cast<std::int64_t>(paths_.size()); }
  // Folders below it that could not be read, and so are not searched.
  const std::vector<std::string>& unreadable() const { return unreadable_; }

 private:
  std::string root_;
  std::size_t rootLength_ = 0;  // of an entry's text before its path below the folder
  FolderTree tree_;
  std::vector<std::string> paths_;  // below the folder, the system's separator between the parts
  std::vector<std::string> unreadable_;
  std::size_t next_ = 0;
};

}  // namespace vorlane
