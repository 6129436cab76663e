// A folder held open as the root of the tree below it, and the walk of that
// tree. Every folder of the walk is opened from the one above it, and a
// file below the root is opened from the root (base/file.h), so that any
// depth and any length of path below it works, with a few descriptors open
// at once whatever the depth. Windows reaches them by paths in the \\?\ form,
// which take any length.
#pragma once

#include <string>
#include <string_view>

namespace vorlane {

class FolderTree {
 public:
#if defined(_WIN32)
  using Native = std::wstring;  // the folder's path in the \\?\ form, which takes any length
#else
  using Native = int;  // a descriptor of the open folder
#endif

  FolderTree() = default;
  // Opens the folder at path; not open when it cannot be, and error then
  // holds the system's error code.
  FolderTree(std::string_view path, int& error);
  FolderTree(FolderTree&& other) noexcept;
  FolderTree& operator=(FolderTree&& other) noexcept;
  FolderTree(const FolderTree&) = delete;
  FolderTree& operator=(const FolderTree&) = delete;
  ~FolderTree();

  bool IsOpen() const;
  const Native& native() const { return native_; }

 private:
#if defined(_WIN32)
  Native native_;
#else
  Native native_ = -1;
#endif
};

// What a walk finds, told as it goes, in no particular order.
class TreeVisitor {
 public:
  // Whether a file of this name is wanted; only wanted names are looked at
  // further.
  virtual bool Wants(std::string_view name) = 0;
  // A regular file of a wanted name, or a link to one, by its path below the
  // root, the system's separator between the names ('\' on Windows, '/'
  // elsewhere), so that the root joined to it names the file as the system
  // does.
  virtual void Found(std::string below) = 0;
  // A folder (by its path below the root; "" for the root) that could not be
  // read to its end: what was read of it is walked all the same.
  virtual void Unreadable(std::string below) = 0;

 protected:
  ~TreeVisitor() = default;
};

// Walks every folder below the root, at any depth. A link to a folder is not
// followed, nor a folder that is one of those it lies in (a folder mounted
// below itself), so that no walk goes round in a loop.
void Walk(const FolderTree& tree, TreeVisitor& visitor);

}  // namespace vorlane
