#include "cli/progress_meter.h"

#include <algorithm>
#include <cstdio>

#include "base/console.h"
#include "cli/shown_text.h"

namespace vorlane::cli {
namespace {

constexpr std::chrono::milliseconds kRefresh{100};

// The time left is told once the rate of reading is known well enough: a
// few seconds into the run, with a hundredth of the bytes read.
constexpr double kMinSecondsForTimeLeft = 3;
constexpr double kMinShareForTimeLeft = 0.01;

// "0:42", "12:05", "1:02:03".
std::string Clock(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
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

std::string ProgressLine(const ProgressFigures& figures, std::size_t columns) {
  std::string counts =
      "entry " + std::to_string(figures.entry) + " of " + std::to_string(figures.entries) + ", ";
  std::optional<double> left;
  if (figures.totalBytes && *figures.totalBytes > 0) {
    // A file that grew as it was read can take the reading past the total.
    const double share =
        std::min(1.0, static_cast<double>(figures.bytesRead) / static_cast<double>(*figures.totalBytes));
    counts += std::to_string(static_cast<int>(share * 100)) + "% of " + Bytes(*figures.totalBytes);
    if (figures.seconds >= kMinSecondsForTimeLeft && share >= kMinShareForTimeLeft && share < 1) {
      left = figures.seconds * (1 - share) / share;
    }
  } else {
    counts += Bytes(figures.bytesRead) + " read";
  }
  counts += ", " + std::to_string(figures.hits) + (figures.hits == 1 ? " hit" : " hits");
  if (left) counts += ", " + Clock(*left) + " left";
  counts += ": ";
  const std::size_t countsWidth = DisplayWidth(counts);
  if (countsWidth >= columns) return std::string(LeadingColumns(counts, columns));
  return counts + ElidedPath(Shown(figures.path), columns - countsWidth);
}

ProgressMeter::ProgressMeter(std::int64_t entries, Output& output, const TotalSize* total, bool enabled)
    : enabled_(enabled && IsTerminal(StandardStream::Error)),
      output_(output),
      total_(total),
      start_(std::chrono::steady_clock::now()) {
  figures_.entries = entries;
}

ProgressMeter::~ProgressMeter() { Wipe(); }

bool ProgressMeter::Begin(const EntryStart& entry) {
  ++figures_.entry;
  bytesBefore_ += bytesHere_;
  bytesHere_ = 0;
  figures_.path = entry.path;
  Show(figures_.entry == 1);
  return true;
}

bool ProgressMeter::Take(const Hit&) {
  ++figures_.hits;
  Show(false);
  return true;
}

bool ProgressMeter::Searched(std::uint64_t end) {
  bytesHere_ = end + 3;  // the last dword searched starts at end - 1
  Show(false);
  return true;
}

void ProgressMeter::Show(bool now) {
  if (!enabled_) return;
  const auto time = std::chrono::steady_clock::now();
  if (!now && time - lastShown_ < kRefresh) return;
  lastShown_ = time;
  figures_.bytesRead = bytesBefore_ + bytesHere_;
  if (total_) figures_.totalBytes = total_->bytes();
  figures_.seconds = std::chrono::duration<double>(time - start_).count();
  // A line as wide as the terminal would wrap, and a carriage return would
  // then go back to the start of its second half only.
  const auto width = static_cast<std::size_t>(TerminalWidth(StandardStream::Error).value_or(80));
  Overwrite(ProgressLine(figures_, width > 1 ? width - 1 : width));
}

void ProgressMeter::Overwrite(const std::string& text) {
  // Spaces wipe what is left of a longer line before; escape sequences would
  // need a terminal that reads them, which a Windows console need not be.
  const std::size_t columns = DisplayWidth(text);
  std::string line = "\r" + text;
  if (columns < shownColumns_) line += std::string(shownColumns_ - columns, ' ') + "\r" + text;
  output_.Tell(line);
  shownColumns_ = columns;
}

void ProgressMeter::Wipe() {
  if (shownColumns_ > 0) Overwrite("");
}

}  // namespace vorlane::cli
