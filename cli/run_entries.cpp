#include "cli/run_entries.h"

#include "base/folders.h"
#include "base/system_error.h"
#include "cli/shown_text.h"
#include "run/folder_entries.h"
#include "run/list_file.h"

namespace vorlane::cli {

std::variant<RunEntries, std::string> OpenRunEntries(const std::string& path) {
  if (KindOf(path) == PathKind::Folder) {
    auto folder = std::make_unique<FolderEntries>(path);
    RunEntries entries;
    entries.walked = true;
    entries.count = folder->count();
    entries.unreadableFolders = folder->unreadable();
    entries.source = std::move(folder);
    entries.again = [path] { return std::make_unique<FolderEntries>(path); };
    return entries;
  }
  const FolderAndName list = SplitFolder(path);
  // Entering the folder first tells a folder that cannot be entered from a
  // list that is not there.
  int error = 0;
  if (!EnterFolder(list.folder, error)) {
    switch (KindOf(list.folder)) {
      case PathKind::Missing: return "the list file's folder " + Quoted(list.folder) + " does not exist";
      case PathKind::Folder:
        return "the list file's folder " + Quoted(list.folder) + " cannot be entered: " + DescribeSystemError(error);
      default: return Quoted(list.folder) + " is not a folder";
    }
  }
  if (list.name.empty()) return "the list path " + Quoted(path) + " names a folder, not a list file";
  const PathKind kind = KindOf(list.name);
  if (kind == PathKind::Missing) return "no list file at " + Quoted(path);
  if (kind != PathKind::RegularFile) return "the list path " + Quoted(path) + " is not a regular file";
  RunEntries entries;
  entries.count = CountListEntries(list.name);
  if (entries.count == 0) return "cannot read the list file " + Quoted(path);
  entries.listFile = IdOfPath(list.name);
  entries.source = std::make_unique<ListEntries>(list.name, entries.count);
  entries.again = [name = list.name, count = entries.count] { return std::make_unique<ListEntries>(name, count); };
  return entries;
}

}  // namespace vorlane::cli
