// The tree below a folder on Windows, reached by paths in the \\?\ form,
// which take any length and any depth; a folder's names are read whole and
// its listing closed before the folders in it are walked, so that one
// listing is open at a time whatever the depth.
#include "base/folder_tree.h"

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "base/file.h"
#include "base/unicode.h"
#include "base/win32/system_path.h"

namespace vorlane {
namespace {

// Whether what a link leads to is a file; a dangling link leads nowhere.
bool LeadsToFile(const std::wstring& systemPath) {
  const HANDLE target = CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool file = GetFileInformationByHandle(target, &information) &&
                    (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(target);
  return file;
}

class TreeWalk {
 public:
  TreeWalk(const std::wstring& root, TreeVisitor& visitor) : visitor_(visitor), systemPath_(root) {
    while (systemPath_.ends_with(L'\\')) systemPath_.pop_back();  // a drive's root: "\\?\C:"
  }

  void Run() {
    levels_.push_back(Level{0, systemPath_.size(), {}, 0});
    Read(levels_.back());
    while (!levels_.empty()) {
      Level& level = levels_.back();
      if (level.next < level.folders.size()) {
        const std::wstring name = std::move(level.folders[level.next++]);
        path_ += path_.empty() ? "" : "\\";
        path_ += Utf16ToUtf8(name);
        systemPath_ += L'\\';
        systemPath_ += name;
        levels_.push_back(Level{path_.size(), systemPath_.size(), {}, 0});
        Read(levels_.back());
      } else {
        levels_.pop_back();
        if (levels_.empty()) break;
        path_.resize(levels_.back().pathLength);
        systemPath_.resize(levels_.back().systemLength);
      }
    }
  }

 private:
  struct Level {
    std::size_t pathLength = 0;    // of its path below the root, in path_
    std::size_t systemLength = 0;  // of its path in the \\?\ form, in systemPath_
    std::vector<std::wstring> folders;  // in it, to be walked
    std::size_t next = 0;
  };

  void Read(Level& level) {
    WIN32_FIND_DATAW item{};
    const std::wstring pattern = systemPath_ + L"\\*";
    const HANDLE listing =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &item, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE) {
      // A drive's root holds no "." or "..", so an empty one has no names at all.
      if (GetLastError() != ERROR_FILE_NOT_FOUND) visitor_.Unreadable(path_);
      return;
    }
    do {
      const std::wstring_view name = item.cFileName;
      if (name == L"." || name == L"..") continue;
      const bool link = (item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!link) level.folders.emplace_back(name);  // a junction or a link to a folder is not followed
        continue;
      }
      const std::string text = Utf16ToUtf8(name);
      if (!visitor_.Wants(text)) continue;
      if (link && !LeadsToFile(systemPath_ + L'\\' + std::wstring(name))) continue;
      visitor_.Found(path_.empty() ? text : path_ + "\\" + text);
    } while (FindNextFileW(listing, &item));
    const DWORD ended = GetLastError();
    FindClose(listing);
    if (ended != ERROR_NO_MORE_FILES) visitor_.Unreadable(path_);
  }

  TreeVisitor& visitor_;
  std::wstring systemPath_;  // of the folder the walk is in
  std::string path_;         // the same below the root, '\' between names
  std::vector<Level> levels_;
};

}  // namespace

FolderTree::FolderTree(std::string_view path, int& error) {
  FileError problem;
  std::optional<std::wstring> systemPath = win32::SystemPath(path, problem);
  if (!systemPath) {
    error = problem.problem == FileProblem::System ? problem.systemError : static_cast<int>(ERROR_DIRECTORY);
    return;
  }
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = static_cast<int>(GetLastError());
    return;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    error = static_cast<int>(ERROR_DIRECTORY);
    return;
  }
  native_ = std::move(*systemPath);
}

FolderTree::FolderTree(FolderTree&& other) noexcept : native_(std::exchange(other.native_, {})) {}

FolderTree& FolderTree::operator=(FolderTree&& other) noexcept {
  native_ = std::exchange(other.native_, {});
  return *this;
}

FolderTree::~FolderTree() = default;

bool FolderTree::IsOpen() const { return !native_.empty(); }

void Walk(const FolderTree& tree, TreeVisitor& visitor) {
  if (!tree.IsOpen()) {
    visitor.Unreadable("");
    return;
  }
  TreeWalk(tree.native(), visitor).Run();
}

}  // namespace vorlane
