#include "cli/total_size.h"

#include "base/file.h"

namespace vorlane::cli {

TotalSize::TotalSize(std::function<std::unique_ptr<EntrySource>()> entries)
    : thread_([this, makeEntries = std::move(entries)] { AddUp(makeEntries); }) {}

TotalSize::~TotalSize() {
  stopping_.store(true);
  thread_.join();
}

std::optional<std::uint64_t> TotalSize::bytes() const {
  if (!done_.load()) return std::nullopt;
  return bytes_.load();
}

void TotalSize::AddUp(const std::function<std::unique_ptr<EntrySource>()>& makeEntries) {
  const std::unique_ptr<EntrySource> entries = makeEntries();
  std::uint64_t total = 0;
  while (!stopping_.load()) {
    const std::optional<std::string> path = entries->Next();
    if (!path) {
      bytes_.store(total);
      done_.store(true);
      return;
    }
    // Opened as the run opens it, so that nothing but a regular file is
    // touched, and closed at once.
    const SceneryFile file = entries->Open(*path);
    if (file.IsOpen()) total += SizeOf(file.file()).value_or(0);
  }
}

}  // namespace vorlane::cli
