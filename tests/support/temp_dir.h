// Test fixtures on the real file system: a private folder removed with its
// contents, and whole-file reads and writes. Paths are text as the program
// takes it (bytes on POSIX systems; on Windows read as base/path_text.h
// says), so that a test names a file exactly as the code under test does.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlane::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Makes the folder the current directory for the object's lifetime.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& folder);
  ~ScopedChdir();
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;

 private:
  std::filesystem::path previous_;
};

// The path as the standard library takes it.
std::filesystem::path FsPath(std::string_view path);

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
void MakeFolder(const std::string& path);

}  // namespace vorlane::testing
