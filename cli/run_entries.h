// Where a command line's run takes its entries from: a list file, whose
// entries are read from its folder, or a folder walked for its .bgl files;
// and where the result files go unless told otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "run/entry_source.h"

namespace vorlane::cli {

struct RunEntries {
  std::unique_ptr<EntrySource> source;
  std::int64_t count = 0;
  std::string list;                            // the list or the folder, from the root
  std::string resultFolder;                    // the list's folder, or for a folder the current one
  bool walked = false;                         // a folder's files, not a list's lines
  std::vector<std::string> unreadableFolders;  // below a walked folder, not searched
  // The same entries once more, from the start, for a look at their sizes.
  std::function<std::unique_ptr<EntrySource>()> again;
};

// The entries of the list or folder at path; a one-line message when there
// are none to be had.
std::variant<RunEntries, std::string> OpenRunEntries(const std::string& path);

// The path from the root, as the system reads it from the current folder
// (no name of Windows's devices, "CON.txt" say, turned into the device's
// own path); as given when the current folder is not known.
std::string Absolute(const std::string& path);

}  // namespace vorlane::cli
