/*
 * Turns a folder into a run's entries by walking it once in the constructor: a visitor gathers the
 * paths below the root whose names end in ".bgl" and the folders the walk could not read, and both
 * are sorted. Next hands the paths out in order, each joined to the root; Open cuts that root
 * prefix off again and opens the rest from the held tree, so it expects text given by Next.
 */
#include "run/folder_entries.h"

#include <algorithm>
#include <string_view>

#include "base/folders.h"

namespace vorlane {
namespace {

// A dot must stand right before the last three characters, so "a.bgl" and "x.BGL" match but "bgl"
// and "abgl" do not; only ASCII letters are folded.
bool EndsInBgl(std::string_view name) {
  if (name.size() < 4 || name[name.size() - 4] != '.') return false;
  std::string suffix(name.substr(name.size() - 3));
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == "bgl";
}

// Keeps what the walk finds: the .bgl files, and the folders it could not read.
class Gathering final : public TreeVisitor {
 public:
  Gathering(std::vector<std::string>& files, std::vector<std::string>& unreadable)
      : files_(files), unreadable_(unreadable) {}

  bool Wants(std::string_view name) override { return EndsInBgl(name); }
  void Found(std::string below) override { files_.push_back(std::move(below)); }
  void Unreadable(std::string below) override { unreadable_.push_back(std::move(below)); }

 private:
  std::vector<std::string>& files_;
  std::vector<std::string>& unreadable_;
};

}  // namespace

FolderEntries::FolderEntries(const std::string& folder) : root_(folder) {
  // "lib//" names its files "lib/a.bgl", as "lib/" does.
  while (root_.size() > 1 && root_.ends_with("//")) root_.pop_back();
  // The text that PathInFolder puts before any name below the root; Open skips this many bytes of
  // an entry.
  rootLength_ = PathInFolder(root_, "").size();
  int error = 0;
  tree_ = FolderTree(root_, error);
  std::vector<std::string> unreadable;
  Gathering gathering(paths_, unreadable);
  Walk(tree_, gathering);
  std::sort(paths_.begin(), paths_.end());
  std::sort(unreadable.begin(), unreadable.end());
  // An empty path below stands for the root itself, reported as the root text rather than joined.
  for (const std::string& below : unreadable) unreadable_.push_back(below.empty() ? root_ : PathInFolder(root_, below));
}

std::optional<std::string> FolderEntries::Next() {
  if (next_ == paths_.size()) return std::nullopt;
  return PathInFolder(root_, paths_[next_++]);
}

SceneryFile FolderEntries::Open(const std::string& entry) const {
  FileError error;
  FileStatus status;
  File file = OpenForReading(tree_, std::string_view(entry).substr(rootLength_), &error, &status);
  return SceneryFile(std::move(file), error, status);
}

}  // namespace vorlane
