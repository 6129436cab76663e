#include "cli/progress_meter.h"

#include "base/console.h"

namespace vorlane::cli {
namespace {

constexpr std::chrono::milliseconds kRefresh{100};

}  // namespace

ProgressMeter::ProgressMeter(std::int64_t total) : enabled_(IsTerminal(StandardStream::Error)), total_(total) {}

ProgressMeter::~ProgressMeter() {
  if (enabled_ && shownLength_ > 0) Show("");
}

void ProgressMeter::Step() {
  ++done_;
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (done_ == 1 || done_ == total_ || now - lastShown_ >= kRefresh) {
    lastShown_ = now;
    Show("scanning entry " + std::to_string(done_) + " of " + std::to_string(total_));
  }
}

void ProgressMeter::Show(std::string text) {
  // A line as wide as the terminal would wrap, and a carriage return would
  // then go back to the start of its second half only. Spaces wipe what is
  // left of a longer line before; escape sequences would need a terminal
  // that reads them, which a Windows console need not be.
  const std::size_t width = static_cast<std::size_t>(TerminalWidth(StandardStream::Error).value_or(80));
  if (width > 1 && text.size() >= width) text.resize(width - 1);
  std::string line(1, '\r');
  line += text;
  if (text.size() < shownLength_) {
    line.append(shownLength_ - text.size(), ' ');
    line += '\r';
    line += text;
  }
  int ignored = 0;
  WriteText(StandardStream::Error, line, ignored);
  const std::size_t length = text.size();
  shownLength_ = length;
}

}  // namespace vorlane::cli
