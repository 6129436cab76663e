/*
 * Tests how a list file is read as entries: `CountListEntries` gives the number of entries and
 * `FetchListEntryAt` walks them with a `ListPosition`. Lines are split the way a text-mode read
 * splits them, content ends at Ctrl-Z, a leading byte order mark is skipped, and UTF-16 is turned
 * into Windows-1252 bytes with '?' for whatever that code page lacks. Each entry is cut to
 * `kMaxEntryLength` bytes. A missing list is created only by counting. A removed, shortened or
 * failing list yields empty entries and sets the position's `failed` flag.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "run/list_file.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/reference_list.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::FetchListEntry;
using testing::TempDir;
using testing::WriteFile;

// Reads every entry as a run does: counted, then walked with a position,
// which yields the empty text past the end.
std::vector<std::string> Entries(const std::string& list) {
  // The count is the number of breaks plus one, so "a\nb\n" counts 3 and ends in an empty entry,
  // and an empty file counts 1.
  const std::int64_t count = CountListEntries(list);
  std::vector<std::string> entries;
  // A fresh position starts at the first entry and carries the read state from one fetch to the
  // next.
  ListPosition position;
  for (std::int64_t i = 0; i < count; ++i) entries.push_back(FetchListEntryAt(list, position));
  EXPECT_EQ(FetchListEntryAt(list, position), "");  // past the end
  EXPECT_EQ(CountListEntries(list), count);  // counting again changes nothing
  return entries;
}

// One row of a table: `content` is written to the file byte for byte, `entries` is what `Entries`
// must return, and `name` labels a failure.
struct ListCase {
  const char* name;
  std::string content;
  std::vector<std::string> entries;
};

TEST(ListFile, SplitsLinesAsTextMode) {
  const std::string line127(127, 'p');
  const std::string line200 = std::string(120, 'a') + std::string(80, 'b');
  // Past the cap, the entry keeps only its first `kMaxEntryLength` bytes and the rest of that line
  // is dropped, so the next line still comes out whole as "next".
  const std::string longLine(kMaxEntryLength + 500, 'q');
  // Only the CR directly before an LF is removed, so "a\r\r\nb" keeps one CR. Content stops at
  // Ctrl-Z even at a line start, which leaves an empty last entry after "a\n".
  const std::vector<ListCase> cases = {
      {"no final break", "a.bgl\nb.bgl", {"a.bgl", "b.bgl"}},
      {"final break", "a.bgl\nb.bgl\n", {"a.bgl", "b.bgl", ""}},
      {"empty file", "", {""}},
      {"blank line inside", "a\n\nb", {"a", "", "b"}},
      {"CR LF", "a.bgl\r\nb.bgl\r\n", {"a.bgl", "b.bgl", ""}},
      {"lone CR stays", "a\rb\nc\r", {"a\rb", "c\r"}},
      {"CR CR LF keeps one CR", "a\r\r\nb", {"a\r", "b"}},
      {"Ctrl-Z ends the content", std::string("a.bgl\x1A\nmore\nlines\n"), {"a.bgl"}},
      {"Ctrl-Z at a line start", std::string("a\n\x1A" "b"), {"a", ""}},
      {"spaces kept", "  a b  \n", {"  a b  ", ""}},
      {"NUL kept", std::string("a\0b\n", 4), {std::string("a\0b", 3), ""}},
      {"127 characters are one entry", line127 + "\n", {line127, ""}},
      {"200 characters are one entry", line200, {line200}},
      {"over the cap keeps the first bytes", longLine + "\nnext", {longLine.substr(0, kMaxEntryLength), "next"}},
      {"cap with CR LF", longLine + "\r\nnext", {longLine.substr(0, kMaxEntryLength), "next"}},
  };
  TempDir dir;
  for (const ListCase& c : cases) {
    // Every case reuses one path, and the streamed name tells which case failed.
    const std::string list = dir / "list.txt";
    WriteFile(list, c.content);
    EXPECT_EQ(Entries(list), c.entries) << c.name;
  }
}

// UTF-16 text as the bytes of a list file, units in the given byte order.
std::string Utf16(std::u16string_view text, bool littleEndian = true) {
  std::string bytes;
  for (const char16_t unit : text) {
    // Each 16-bit unit is split into its two bytes; for example U+20AC gives AC 20 little-endian
    // and 20 AC big-endian. A character beyond the basic plane arrives here as two surrogate
    // units.
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(ListFile, AByteOrderMarkIsNoPartOfThePathsAndTellsUtf16) {
  const std::string longLine(kMaxEntryLength + 10, 'q');
  // Both lines have the same length, so the UTF-16 line converted to Windows-1252 can be checked
  // against the narrow line's first `kMaxEntryLength` bytes.
  const std::u16string longLine16(kMaxEntryLength + 10, u'q');
  // Converted text maps ü to FC and € to 80. Each unit with no Windows-1252 byte becomes one '?',
  // a surrogate pair counts as one such character, each lone surrogate gives its own '?', and a
  // dangling odd byte gives '?' too.
  const std::vector<ListCase> cases = {
      {"UTF-8 mark skipped", "\xEF\xBB\xBF" "a.bgl\nb.bgl", {"a.bgl", "b.bgl"}},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", {""}},
      {"a mark after the start is part of the line", "a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {"UTF-16 little-endian", "\xFF\xFE" + Utf16(u"a.bgl\r\nM\u00FCnchen\\\u20AC.bgl\n"),
       {"a.bgl", "M\xFCnchen\\\x80.bgl", ""}},
      {"UTF-16 big-endian", "\xFE\xFF" + Utf16(u"a\u00E4\nb", false), {"a\xE4", "b"}},
      {"beyond Windows-1252", "\xFF\xFE" + Utf16(u"\u65E5\U0001F6EB.bgl"), {"??.bgl"}},
      {"lone surrogates", "\xFF\xFE" + Utf16(std::u16string{u'a', char16_t{0xDC00}, char16_t{0xD800}, u'b'}),
       {"a??b"}},
      {"Ctrl-Z unit ends the content", "\xFF\xFE" + Utf16(u"a\nb\x1A\nc"), {"a", "b"}},
      {"odd last byte", "\xFF\xFE" + Utf16(u"ab") + "x", {"ab?"}},
      {"NUL units kept", "\xFF\xFE" + Utf16(std::u16string(u"a\0b", 3)), {std::string("a\0b", 3)}},
      {"cap counts Windows-1252 bytes", "\xFF\xFE" + Utf16(longLine16 + u"\nnext"),
       {longLine.substr(0, kMaxEntryLength), "next"}},
  };
  TempDir dir;
  for (const ListCase& c : cases) {
    const std::string list = dir / "list.txt";
    WriteFile(list, c.content);
    EXPECT_EQ(Entries(list), c.entries) << c.name;
  }
}

TEST(ListFile, LinesAcrossTheReadBufferArePiecedTogether) {
  TempDir dir;
  std::string content;
  std::vector<std::string> expected;
  // Line lengths vary with i % 37 and every third line ends in CR LF, so line ends fall at many
  // offsets, including CR LF pairs split across reads.
  for (int i = 0; i < 2000; ++i) {
    expected.push_back("scenery/file_" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x') + ".bgl");
    content += expected.back() + (i % 3 ? "\n" : "\r\n");
  }
  // The content ends in a break, which adds the empty last entry.
  expected.push_back("");
  WriteFile(dir / "list.txt", content);
  EXPECT_EQ(Entries(dir / "list.txt"), expected);

  // Two bytes per unit and four per pair, so that units and pairs straddle
  // the buffer's end.
  std::u16string content16;
  expected.clear();
  for (int i = 0; i < 2000; ++i) {
    // Each line becomes E4 for ä, one '?' for the surrogate pair, then the x's.
    const std::u16string text = u"\u00E4\U0001F6EB" + std::u16string(static_cast<std::size_t>(i % 37), u'x');
    content16 += text + u"\r\n";
    expected.push_back("\xE4?" + std::string(static_cast<std::size_t>(i % 37), 'x'));
  }
  expected.push_back("");
  WriteFile(dir / "list16.txt", "\xFF\xFE" + Utf16(content16));
  EXPECT_EQ(Entries(dir / "list16.txt"), expected);
}

// Counting makes a missing list, as the desktop program's count before a
// run does; fetching never does, so that a list removed during a run ends
// the run instead of turning the rest of it into nameless missing files.
TEST(ListFile, MissingListIsCreatedEmptyByTheCountOnly) {
  TempDir dir;
  const std::string list = dir / "new.txt";
  // Counting creates the missing file empty, and an empty list has one empty entry.
  EXPECT_EQ(CountListEntries(list), 1);
  EXPECT_TRUE(testing::Exists(list));
  EXPECT_EQ(testing::ReadFile(list), "");
  EXPECT_EQ(FetchListEntry(list, 0), "");

  WriteFile(list, "a.bgl\nb.bgl");
  ListPosition position;
  EXPECT_EQ(FetchListEntryAt(list, position), "a.bgl");
  // Removing the file mid-walk makes the next fetch fail instead of recreating the file.
  std::filesystem::remove(testing::FsPath(list));
  EXPECT_EQ(FetchListEntryAt(list, position), "");
  EXPECT_TRUE(position.failed);
  EXPECT_FALSE(testing::Exists(list));
  // A position that has not read anything yet fails the same way.
  ListPosition fromTheStart;
  FetchListEntryAt(list, fromTheStart);
  EXPECT_TRUE(fromTheStart.failed);
  EXPECT_FALSE(testing::Exists(list));
}

TEST(ListFile, WhatCannotBeReadAsAListHasNoEntries) {
  TempDir dir;
  // Unlike an empty file, which counts 1, what cannot be opened as a list counts 0.
  EXPECT_EQ(CountListEntries(dir.path()), 0);                    // a folder
  EXPECT_EQ(CountListEntries(dir / "no/such/folder/list.txt"), 0);  // cannot be created
#if !defined(_WIN32)
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
  EXPECT_EQ(CountListEntries(dir / "fifo"), 0);  // and the open does not wait for a writer
  EXPECT_EQ(FetchListEntry(dir / "fifo", 0), "");
#endif
}

TEST(ListFile, AShortenedListYieldsEmptyEntries) {
  TempDir dir;
  const std::string list = dir / "list.txt";
  WriteFile(list, "a\nb\nc");
  ListPosition position;
  EXPECT_EQ(FetchListEntryAt(list, position), "a");
  // The position still points past "a\n", so after the rewrite there is nothing left there to
  // read.
  WriteFile(list, "a");
  EXPECT_EQ(FetchListEntryAt(list, position), "");
  EXPECT_EQ(FetchListEntry(list, 2), "");
}

TEST(ListFile, AReadErrorIsNotTheEndOfTheList) {
  TempDir dir;
  const std::string list = dir / "list.txt";
  WriteFile(list, "a.bgl\nb.bgl\nc.bgl");
  testing::FaultPlan plan;
  plan.path = list;
  // "a.bgl\n" takes bytes 0 to 5, so byte 8 is the third byte of "b.bgl".
  plan.readFailsAt = 8;  // inside "b.bgl"
  const testing::ScopedFaults faults(plan);
  // A read error makes the whole count 0 rather than the number of entries read so far.
  EXPECT_EQ(CountListEntries(list), 0);
  ListPosition position;
  // The first entry and its break lie before the fault, so this fetch succeeds.
  EXPECT_EQ(FetchListEntryAt(list, position), "a.bgl");
  EXPECT_FALSE(position.failed);
  EXPECT_EQ(FetchListEntryAt(list, position), "");  // not the "b." read so far
  EXPECT_TRUE(position.failed);
  EXPECT_EQ(FetchListEntry(list, 1), "");
}

}  // namespace
}  // namespace vorlane
