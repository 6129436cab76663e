#include "run/folder_entries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/folders.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path PathOf(const std::string& bytes) { return fs::path(std::u8string(bytes.begin(), bytes.end())); }

bool EndsInBgl(const std::string& name) {
  if (name.size() < 4 || name[name.size() - 4] != '.') return false;
  std::string suffix = name.substr(name.size() - 3);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == "bgl";
}

}  // namespace

FolderEntries::FolderEntries(const std::string& folder) : root_(folder) {
  // "lib//" names its files "lib/a.bgl", as "lib/" does.
  while (root_.size() > 1 && root_.ends_with("//")) root_.pop_back();
  Walk("");
  std::sort(paths_.begin(), paths_.end());
}

void FolderEntries::Walk(const std::string& below) {
  const std::string here = below.empty() ? root_ : PathInFolder(root_, below);
  std::error_code error;
  fs::directory_iterator items(PathOf(here), error);
  if (error) {
    unreadable_.push_back(here);
    return;
  }
  for (; items != fs::directory_iterator(); items.increment(error)) {
    const std::string name = Bytes(items->path().filename());
    const std::string path = below.empty() ? name : below + "/" + name;
    std::error_code statusError;
    if (items->is_directory(statusError) && !items->is_symlink(statusError)) {
      Walk(path);
    } else if (EndsInBgl(name) && items->is_regular_file(statusError)) {
      paths_.push_back(path);
    }
  }
  if (error) unreadable_.push_back(here);
}

std::optional<std::string> FolderEntries::Next() {
  if (next_ == paths_.size()) return std::nullopt;
  return PathInFolder(root_, paths_[next_++]);
}

}  // namespace vorlane
