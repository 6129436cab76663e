#include "cli/progress_meter.h"

#include <cstdio>

#include "base/code_page.h"
#include "base/console.h"

namespace vorlane::cli {
namespace {

constexpr std::chrono::milliseconds kRefresh{100};

// How many characters UTF-8 text holds.
std::size_t Columns(const std::string& text) {
  std::size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

// The first `columns` characters of UTF-8 text, never cutting a character.
std::string FirstColumns(const std::string& text, std::size_t columns) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == columns) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::string Bytes(std::uint64_t count) {
  static constexpr const char* kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(count);
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
  return text;
}

ProgressMeter::ProgressMeter(std::int64_t entries, bool enabled)
    : enabled_(enabled && IsTerminal(StandardStream::Error)), entries_(entries) {}

ProgressMeter::~ProgressMeter() { Finish(); }

void ProgressMeter::EntryStarts(std::int64_t, const std::string& path) {
  ++done_;
  bytesBefore_ += bytesHere_;
  bytesHere_ = 0;
  path_ = BytesAsUtf8(path);
  Show(done_ == 1);
}

void ProgressMeter::HitWritten(std::size_t, const Hit&, const std::string&) {
  ++hits_;
  Show(false);
}

void ProgressMeter::Searched(std::uint64_t end) {
  bytesHere_ = end + 3;
  Show(false);
}

void ProgressMeter::Show(bool now) {
  if (!enabled_) return;
  const auto time = std::chrono::steady_clock::now();
  if (!now && time - lastShown_ < kRefresh) return;
  lastShown_ = time;
  char counts[160];
  std::snprintf(counts, sizeof counts, "entry %lld of %lld, %s read, %lld %s: ", static_cast<long long>(done_),
                static_cast<long long>(entries_), Bytes(bytesBefore_ + bytesHere_).c_str(),
                static_cast<long long>(hits_), hits_ == 1 ? "hit" : "hits");
  Overwrite(counts + path_);
}

void ProgressMeter::Overwrite(std::string text) {
  // A line as wide as the terminal would wrap, and a carriage return would
  // then go back to the start of its second half only. Spaces wipe what is
  // left of a longer line before; escape sequences would need a terminal
  // that reads them, which a Windows console need not be.
  const auto width = static_cast<std::size_t>(TerminalWidth(StandardStream::Error).value_or(80));
  text = FirstColumns(text, width > 1 ? width - 1 : width);
  const std::size_t columns = Columns(text);
  std::string line = "\r" + text;
  if (columns < shownLength_) line += std::string(shownLength_ - columns, ' ') + "\r" + text;
  int ignored = 0;
  WriteText(StandardStream::Error, line, ignored);
  shownLength_ = columns;
}

void ProgressMeter::Finish() {
  if (shownLength_ > 0) Overwrite("");
}

}  // namespace vorlane::cli
