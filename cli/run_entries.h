// Where a command line's run takes its entries from: a list file, whose
// folder becomes the current folder (the run opens the list and writes the
// results by bare names, as the desktop program does), or a folder walked
// for its .bgl files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/file.h"
#include "run/entry_source.h"

namespace vorlane::cli {

struct RunEntries {
  std::unique_ptr<EntrySource> source;
  std::int64_t count = 0;
  std::optional<FileId> listFile;              // the list, which no result file may be
  bool walked = false;                         // a folder's files, not a list's lines
  std::vector<std::string> unreadableFolders;  // below a walked folder, not searched
  // The same entries once more, from the start, for a look at their sizes.
  std::function<std::unique_ptr<EntrySource>()> again;
};

// The entries of the list or folder at path, having entered a list's
// folder; a one-line message when there are none to be had.
std::variant<RunEntries, std::string> OpenRunEntries(const std::string& path);

}  // namespace vorlane::cli
