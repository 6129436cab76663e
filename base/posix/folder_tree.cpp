#include "base/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "base/posix/path_below.h"

namespace vorlane {

namespace posix {

std::optional<ShortPath> Shorten(int from, std::string_view path) {
  if (path.size() < PATH_MAX) return ShortPath{File(), from, std::string(path)};
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  ShortPath reached;
  reached.from = from;
  reached.rest = path.substr(slash + 1);
  for (std::string_view folders = path.substr(0, slash); !folders.empty();) {
    std::size_t cut = folders.size();
    if (cut >= PATH_MAX) {
      cut = folders.rfind('/', PATH_MAX - 1);
      if (cut == std::string_view::npos || cut == 0) {
        errno = ENAMETOOLONG;
        return std::nullopt;
      }
    }
    const std::string piece(folders.substr(0, cut));
    folders.remove_prefix(std::min(cut + 1, folders.size()));
    File next(::openat(reached.from, piece.c_str(), kFolderLookup));
    if (!next.IsOpen()) return std::nullopt;
    reached.opened = std::move(next);  // closes the folder before it
    reached.from = reached.opened.native();
  }
  return reached;
}

}  // namespace posix

namespace {

using posix::IdFrom;

constexpr int kFolderReading = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The folder at path from `from`, open for reading, if it is the folder
// with the id; null otherwise.
DIR* OpenIfSame(int from, const std::string& path, int flags, const FileId& id) {
  const int folder = ::openat(from, path.c_str(), flags);
  struct stat status {};
  if (folder >= 0 && ::fstat(folder, &status) == 0 && IdFrom(status) == id) {
    if (DIR* const opened = ::fdopendir(folder)) return opened;
  }
  if (folder >= 0) ::close(folder);
  return nullptr;
}

// Walks depth first, holding only the folder it is in open (and, for a
// moment, the one it goes to). The names of a folder are read whole when it
// is entered; its folders are walked one after another, and the walk comes
// back to it through "..", which is checked to be the folder it left.
class TreeWalk {
 public:
  TreeWalk(int root, TreeVisitor& visitor) : root_(root), visitor_(visitor) {}
  TreeWalk(const TreeWalk&) = delete;
  TreeWalk& operator=(const TreeWalk&) = delete;
  ~TreeWalk() {
    if (here_) ::closedir(here_);
  }

  void Run() {
    struct stat status {};
    if (::fstat(root_, &status) != 0) {
      visitor_.Unreadable("");
      return;
    }
    levels_.push_back(Level{0, IdFrom(status), {}, 0});
    here_ = OpenIfSame(root_, ".", kFolderReading, levels_.back().id);
    if (!here_) {
      visitor_.Unreadable("");
      return;
    }
    Read(levels_.back());
    while (!levels_.empty()) {
      Level& level = levels_.back();
      if (level.next < level.folders.size()) {
        const std::string name = std::move(level.folders[level.next++]);
        Enter(name);
      } else {
        levels_.pop_back();
        GoBack();
      }
    }
  }

 private:
  struct Level {
    std::size_t pathLength = 0;  // of its path below the root, in path_
    FileId id;
    std::vector<std::string> folders;  // in it, to be walked
    std::size_t next = 0;
  };

  // Appends a name to path_, the path below the root of what is looked at.
  void PathTo(std::string_view name) {
    if (!path_.empty()) path_ += '/';
    path_ += name;
  }

  // Reads the names of the folder that the walk is in: its folders are
  // walked later, the wanted files are found now.
  void Read(Level& level) {
    const int at = ::dirfd(here_);
    errno = 0;
    for (const dirent* item; (item = ::readdir(here_)) != nullptr; errno = 0) {
      const std::string_view name = item->d_name;
      if (name == "." || name == "..") continue;
      bool folder = item->d_type == DT_DIR;
      bool file = item->d_type == DT_REG;
      bool link = item->d_type == DT_LNK;
      struct stat status {};
      if (item->d_type == DT_UNKNOWN) {
        if (::fstatat(at, item->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        folder = S_ISDIR(status.st_mode);
        file = S_ISREG(status.st_mode);
        link = S_ISLNK(status.st_mode);
      }
      if (folder) {
        level.folders.emplace_back(name);
      } else if ((file || link) && visitor_.Wants(name)) {
        if (link && (::fstatat(at, item->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))) continue;
        const std::size_t length = path_.size();
        PathTo(name);
        visitor_.Found(path_);
        path_.resize(length);
      }
    }
    if (errno != 0) visitor_.Unreadable(path_);
  }

  void Enter(const std::string& name) {
    const std::size_t length = path_.size();
    PathTo(name);
    const int folder = ::openat(::dirfd(here_), name.c_str(), kFolderReading | O_NOFOLLOW);
    struct stat status {};
    DIR* opened = nullptr;
    if (folder >= 0 && ::fstat(folder, &status) == 0) {
      const FileId id = IdFrom(status);
      const bool round = std::any_of(levels_.begin(), levels_.end(), [&](const Level& l) { return l.id == id; });
      if (round) {
        ::close(folder);
        path_.resize(length);
        return;
      }
      opened = ::fdopendir(folder);
    }
    if (!opened) {
      if (folder >= 0) ::close(folder);
      visitor_.Unreadable(path_);
      path_.resize(length);
      return;
    }
    ::closedir(here_);
    here_ = opened;
    levels_.push_back(Level{path_.size(), IdFrom(status), {}, 0});
    Read(levels_.back());
  }

  // Back to the folder of the newest level, through "..", or from the root
  // when the folder has been moved meanwhile. A folder that cannot be found
  // again has the rest of its folders unwalked, and is reported.
  void GoBack() {
    while (!levels_.empty()) {
      const Level& level = levels_.back();
      path_.resize(level.pathLength);
      DIR* back = here_ ? OpenIfSame(::dirfd(here_), "..", kFolderReading, level.id) : nullptr;
      if (!back) {
        if (path_.empty()) {
          back = OpenIfSame(root_, ".", kFolderReading, level.id);
        } else if (std::optional<posix::ShortPath> reached = posix::Shorten(root_, path_)) {
          back = OpenIfSame(reached->from, reached->rest, kFolderReading | O_NOFOLLOW, level.id);
        }
      }
      if (here_) ::closedir(here_);
      here_ = back;
      if (back) return;
      visitor_.Unreadable(path_);
      levels_.pop_back();
    }
  }

  const int root_;
  TreeVisitor& visitor_;
  DIR* here_ = nullptr;
  std::string path_;
  std::vector<Level> levels_;
};

}  // namespace

FolderTree::FolderTree(std::string_view path, int& error) {
  if (path.find('\0') != std::string_view::npos) {
    error = ENOENT;
    return;
  }
  const std::string terminated(path);
  native_ = ::open(terminated.c_str(), posix::kFolderLookup);
  if (native_ < 0) error = errno;
}

FolderTree::FolderTree(FolderTree&& other) noexcept : native_(std::exchange(other.native_, -1)) {}

FolderTree& FolderTree::operator=(FolderTree&& other) noexcept {
  if (this != &other) {
    if (native_ >= 0) ::close(native_);
    native_ = std::exchange(other.native_, -1);
  }
  return *this;
}

FolderTree::~FolderTree() {
  if (native_ >= 0) ::close(native_);
}

bool FolderTree::IsOpen() const { return native_ >= 0; }

// A tree that is not open fails the walk's first look at its root, which
// reports the root unreadable.
void Walk(const FolderTree& tree, TreeVisitor& visitor) { TreeWalk(tree.native(), visitor).Run(); }

}  // namespace vorlane
