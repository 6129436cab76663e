/*
 * Turns the path a command line names into the run's entries: a folder becomes a walk of its
 * files, and anything else is taken as a list file whose folder must exist and which must be a
 * regular file with entries. Each result carries again, which rebuilds the same source from the
 * start, and the folder the results go to. Each failure comes back as a one-line message with the
 * path quoted for a terminal.
 */
#include "cli/run_entries.h"

#include <cerrno>
#include <optional>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "base/file.h"
#include "base/folders.h"
#include "cli/shown_text.h"
#include "run/folder_entries.h"
#include "run/list_file.h"
#include "run/path_from.h"

namespace vorlane::cli {
namespace {

// Whether the path was not there to be opened, rather than kept from being
// looked at (a folder on the way that may not be entered, say).
bool NamesNothing(const FileError& error) {
  // Only an error reported by the system has a code to compare; any other problem counts as
  // something in the way.
  if (error.problem != FileProblem::System) return false;
#if defined(_WIN32)
  return error.systemError == ERROR_FILE_NOT_FOUND || error.systemError == ERROR_PATH_NOT_FOUND;
#else
  return error.systemError == ENOENT || error.systemError == ENOTDIR;
#endif
}

}  // namespace

std::string Absolute(const std::string& path) {
  const std::optional<std::string> here = CurrentFolder();
  return here ? PathFrom(*here, path) : path;
}

std::variant<RunEntries, std::string> OpenRunEntries(const std::string& path) {
  if (KindOf(path) == PathKind::Folder) {
    auto folder = std::make_unique<FolderEntries>(path);
    RunEntries entries;
    entries.walked = true;
    entries.count = folder->count();
    entries.list = Absolute(path);
    entries.resultFolder = CurrentFolder().value_or("");
    entries.unreadableFolders = folder->unreadable();
    entries.source = std::move(folder);
    // The lambda holds its own copy of the path, so it can rebuild the walk after this function
    // has returned.
    entries.again = [path] { return std::make_unique<FolderEntries>(path); };
    return entries;
  }
  const FolderAndName list = SplitFolder(path);
  switch (KindOf(list.folder)) {
    case PathKind::Folder: break;
    case PathKind::Missing: return "the list file's folder " + Quoted(list.folder) + " does not exist";
    default: return Quoted(list.folder) + " is not a folder";
  }
  if (list.name.empty()) return "the list path " + Quoted(path) + " names a folder, not a list file";
  RunEntries entries;
  entries.list = Absolute(path);
  const PathKind kind = KindOf(entries.list);
  // A path that reads as missing may lie behind a folder that cannot be entered; trying to open it
  // tells the two apart by the error it gives.
  if (kind == PathKind::Missing) {
    FileError error;
    OpenForReading(entries.list, &error);
    if (error && !NamesNothing(error)) {
      return "the list file's folder " + Quoted(list.folder) + " cannot be entered: " + Describe(error);
    }
    return "no list file at " + Quoted(path);
  }
  if (kind != PathKind::RegularFile) return "the list path " + Quoted(path) + " is not a regular file";
  entries.count = CountListEntries(entries.list);
  // Any count of zero, whatever its cause, ends here with the read failure message.
  if (entries.count == 0) return "cannot read the list file " + Quoted(path);
  entries.resultFolder = SplitFolder(entries.list).folder;
  entries.source = std::make_unique<ListEntries>(entries.list, entries.count);
  entries.again = [list = entries.list, count = entries.count] { return std::make_unique<ListEntries>(list, count); };
  return entries;
}

}  // namespace vorlane::cli
