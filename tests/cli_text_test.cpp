// What the command line shows of text from outside, and its progress line:
// control characters escaped, widths counted in terminal columns, paths cut
// in the middle.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "cli/progress_meter.h"
#include "cli/shown_text.h"
#include "cli/total_size.h"
#include "run/entry_source.h"
#include "tests/support/temp_dir.h"

namespace vorlane::cli {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kSun = "\xE6\x97\xA5";   // a CJK ideograph, two columns wide
const std::string kAcute = "\xCC\x81";     // a combining mark, none

TEST(ShownText, ControlCharactersAreEscapedAndOtherBytesShownAsText) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"a\x1B]2;PWNED\x07.bgl", "a\\x1B]2;PWNED\\x07.bgl"},
      {"a\tb\nc\rd\x7F", "a\\tb\\nc\\rd\\x7F"},
      {"\xC2\x9B" "2J", "\\u{9B}2J"},                // a C1 control in UTF-8
      {"caf\xE9", "caf\xC3\xA9"},                    // not UTF-8: Windows-1252
      {"\x81", "\\u{81}"},                           // a byte Windows-1252 leaves undefined
      {kSun + "\\" + kAcute, kSun + "\\" + kAcute},  // printable, backslash included
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.bytes), c.shown) << c.shown;
  EXPECT_EQ(Quoted("x\ny"), "'x\\ny'");
  EXPECT_EQ(Excerpt("AB\xC2\x9B" "xyz", 3), "AB\\u{9B}" + kEllipsis);
  EXPECT_EQ(Excerpt("ABC", 3), "ABC");
}

TEST(ShownText, WidthsAreTerminalColumns) {
  EXPECT_EQ(DisplayWidth("abc"), 3u);
  EXPECT_EQ(DisplayWidth(kSun + kSun), 4u);
  EXPECT_EQ(DisplayWidth("e" + kAcute), 1u);
  EXPECT_EQ(DisplayWidth(kEllipsis), 1u);
  // A cut never splits a character, and never leaves a mark without its letter.
  EXPECT_EQ(LeadingColumns("a" + kSun + "b", 2), "a");
  EXPECT_EQ(TrailingColumns("a" + kSun + "b", 2), "b");
  EXPECT_EQ(TrailingColumns("ae" + kAcute, 1), "e" + kAcute);
  EXPECT_EQ(TrailingColumns("e" + kAcute + "x", 1), "x");
}

TEST(ShownText, APathTooLongKeepsItsStartAndItsNamesEnd) {
  const struct {
    std::string path;
    std::size_t columns;
    std::string shown;
  } cases[] = {
      {"lib/a.bgl", 9, "lib/a.bgl"},
      {"/scenery/world/europe/germany/eddf.bgl", 20, "/scene" + kEllipsis + "many/eddf.bgl"},
      {"/scenery/a_very_long_file_name.bgl", 12, kEllipsis + "le_name.bgl"},
      {"/scenery/" + kSun + kSun + kSun + ".bgl", 9, kEllipsis + kSun + kSun + ".bgl"},
      {"/scenery/" + kSun + kSun + kSun + ".bgl", 8, kEllipsis + kSun + ".bgl"},
      {"anything", 0, ""},
  };
  for (const auto& c : cases) {
    const std::string shown = ElidedPath(c.path, c.columns);
    EXPECT_EQ(shown, c.shown) << c.path << " in " << c.columns;
    EXPECT_LE(DisplayWidth(shown), c.columns) << c.path;
  }
}

TEST(ProgressLine, TellsTheShareAndTheTimeLeftOnceTheyAreKnown) {
  ProgressFigures figures;
  figures.entry = 2;
  figures.entries = 5;
  figures.bytesRead = 1536;
  figures.hits = 1;
  figures.seconds = 10;
  figures.path = "a.bgl";
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 1.5 KiB read, 1 hit: a.bgl");  // total not yet known
  figures.totalBytes = 6144;
  figures.hits = 0;
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 25% of 6.0 KiB, 0 hits, 0:30 left: a.bgl");
  figures.seconds = 2;  // too soon to tell
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 25% of 6.0 KiB, 0 hits: a.bgl");
  figures.seconds = 3600;
  figures.totalBytes = std::uint64_t{1} << 30;
  figures.bytesRead = figures.totalBytes.value() / 8;
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 12% of 1.0 GiB, 0 hits, 7:00:00 left: a.bgl");
  figures.bytesRead = figures.totalBytes.value() / 200;  // under a hundredth: too little to tell
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 0% of 1.0 GiB, 0 hits: a.bgl");
  figures.bytesRead = figures.totalBytes.value() * 2;  // a file grew as it was read
  EXPECT_EQ(ProgressLine(figures, 200), "entry 2 of 5, 100% of 1.0 GiB, 0 hits: a.bgl");
}

TEST(ProgressLine, NeverTakesMoreColumnsThanItHas) {
  ProgressFigures figures;
  figures.entry = 1;
  figures.entries = 1;
  figures.path = "folder/\x1B[2J" + kSun + kSun + kSun + kSun + "_name.bgl";
  for (std::size_t columns = 0; columns < 80; ++columns) {
    const std::string line = ProgressLine(figures, columns);
    EXPECT_LE(DisplayWidth(line), columns) << line;
    EXPECT_EQ(line.find('\x1B'), std::string::npos) << line;
  }
  EXPECT_EQ(ProgressLine(figures, 64), "entry 1 of 1, 0 B read, 0 hits: folder/\\x1B[2J" + kSun + kSun + kSun + kSun +
                                           "_name.bgl");
  EXPECT_EQ(ProgressLine(figures, 45), "entry 1 of 1, 0 B read, 0 hits: " + kEllipsis + kSun + "_name.bgl");
}

// The entries' bytes are added up beside the run: every readable file's
// size, nothing for an entry that names no file or a folder.
TEST(TotalSize, AddsUpTheSizesOfTheFilesTheEntriesName) {
  testing::TempDir dir;
  testing::WriteFile(dir / "a.bgl", "abc");
  testing::WriteFile(dir / "b.bgl", "defgh");
  testing::MakeFolder(dir / "folder.bgl");
  testing::WriteFile(dir / "list.txt", "a.bgl\ngone.bgl\nfolder.bgl\nb.bgl\na.bgl");
  const testing::ScopedChdir inList(dir.path());
  const TotalSize total([] { return std::make_unique<ListEntries>("list.txt", 5); });
  // Only a deadlock would take this long.
  for (int waited = 0; waited < 6000 && !total.bytes(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(total.bytes(), std::optional<std::uint64_t>(11));
}

}  // namespace
}  // namespace vorlane::cli
