/*
 * Provides file helpers for the tests. A temporary folder with a unique name is removed with all
 * its contents when its object is destroyed. A scoped change of working folder is undone the same
 * way. Small calls write, read and check paths. Paths are kept as UTF-8 text and turned into
 * std::filesystem paths by FsPath, which on Windows converts them to UTF-16 first.
 */
#include "tests/support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "base/path_text.h"
#include "base/unicode.h"

namespace vorlane::testing {

TempDir::TempDir() {
  std::random_device entropy;
  // When a random name already exists, create_directory returns false and another name is tried,
  // up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("vorlane-test-" + std::to_string(entropy()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      const std::u8string utf8 = candidate.u8string();
      // u8string gives char8_t, and copying the bytes keeps path_ as UTF-8 in a plain std::string.
      path_.assign(utf8.begin(), utf8.end());
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // Errors from the removal are ignored, so destruction never throws.
  std::error_code ignored;
#if defined(_WIN32)
  // In the \\?\ form, so that names beyond 260 characters, or ending in a
  // space or a dot, are removed as they are.
  std::filesystem::remove_all(L"\\\\?\\" + FsPath(path_).wstring(), ignored);
#else
  std::filesystem::remove_all(FsPath(path_), ignored);
#endif
}

// previous_ is set in the initializer before the change, so the destructor can go back to it.
ScopedChdir::ScopedChdir(const std::string& folder) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(FsPath(folder));
}

ScopedChdir::~ScopedChdir() {
  std::error_code ignored;
  // The error-code form keeps the destructor from throwing when the old folder is gone.
  std::filesystem::current_path(previous_, ignored);
}

std::filesystem::path FsPath(std::string_view path) {
#if defined(_WIN32)
  const std::u16string name = PathTextToUtf16(path);
  return std::filesystem::path(std::wstring(name.begin(), name.end()));
#else
  return std::filesystem::path(std::string(path));
#endif
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, and one check after the write catches both.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  // Streaming rdbuf copies the whole file; binary mode keeps CRLF pairs as they are.
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling symbolic link still counts as existing.
  return std::filesystem::symlink_status(FsPath(path), ignored).type() != std::filesystem::file_type::not_found;
}

void MakeFolder(const std::string& path) {
  // create_directory returns false for a folder that already exists, which counts as failure here.
  if (!std::filesystem::create_directory(FsPath(path))) throw std::runtime_error("cannot make " + path);
}

}  // namespace vorlane::testing
