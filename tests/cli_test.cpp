// vorlane-scan end to end, as a script would call it.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pty.h>
#include <sys/ioctl.h>

#include <csignal>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/folders.h"
#include "scan/result_file.h"
#include "tests/support/reference_scan.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::MakeFolder;
using testing::ProgramPath;
using testing::ReadFile;
using testing::RunProcess;
using testing::WriteFile;

// Lines of text as a program writes them to a file or a pipe.
#if defined(_WIN32)
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";
const std::string kEddfPlain("\x67\xBC\x0D\x00", 4);

class CliTest : public ::testing::Test {
 protected:
  testing::ProcessResult Scan(std::vector<std::string> args) {
    args.insert(args.begin(), ProgramPath("vorlane-scan"));
    return RunProcess(args, dir_.path());
  }

  // The path of a file in a folder of the test's own folder, as the program
  // prints it.
  std::string Shown(std::string_view folder, std::string_view name) const {
    return PathInFolder(folder.empty() ? dir_.path() : PathInFolder(dir_.path(), folder), name);
  }

  testing::TempDir dir_;
};

TEST_F(CliTest, RunsTheWholeScanInTheListFilesFolder) {
  MakeFolder(dir_ / "lib");
  MakeFolder(dir_ / "lib/scenery");
  WriteFile(dir_ / "lib/scenery/a.bgl", std::string("\0\xE0\x8C\xB7\x01\0\0\0", 8));
  WriteFile(dir_ / "lib/scenery/b.bgl", std::string("\x68\xBC\x0D\x00", 4));  // plain EDDF + 1
  WriteFile(dir_ / "lib/list.txt", "scenery/a.bgl\nscenery/b.bgl\nscenery/gone.bgl");

  const testing::ProcessResult result = Scan({"lib/list.txt", "eddf"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");  // no progress when stderr is not a terminal
  EXPECT_EQ(result.out,
            "3 entries scanned (1 missing), 2 occurrences of <EDDF> found, result in " + Shown("lib", "eddf.txt") +
                std::string(kLineEnd));
  EXPECT_EQ(ReadFile(dir_ / "lib/eddf.txt"),
            "\r\nEDDF found in file scenery/a.bgl at position 0x1\r\n\r\n"
            "\r\nILS ID EDDF in Runway-record found in file scenery/b.bgl at position 0x0\r\n\r\n"
            "\r\nFile scenery/gone.bgl in line 3 of list file not found!\r\n"
            "\r\n\r\n2 occurences of EDDF found ...\r\n");

  const std::string eddf = ReadFile(dir_ / "lib/eddf.txt");
  // (On Windows "EDDF.txt" is "eddf.txt"; the runs below write it again.)
  EXPECT_EQ(Scan({"lib/list.txt", "EDDF", "0"}).out,
            "3 entries scanned (1 missing), 1 occurrence of <EDDF> found, result in " + Shown("lib", "EDDF.txt") +
                std::string(kLineEnd));

  for (const std::vector<std::string>& threads : {std::vector<std::string>{"-j", "1"}, {"--threads", "64"}}) {
    std::vector<std::string> args = threads;
    args.insert(args.end(), {"lib/list.txt", "eddf"});
    EXPECT_EQ(Scan(args).exitCode, 0) << threads[1];
    EXPECT_EQ(ReadFile(dir_ / "lib/eddf.txt"), eddf) << threads[1];
  }
}

TEST_F(CliTest, RejectsArgumentsItWouldHaveToCut) {
  WriteFile(dir_ / "list.txt", "");
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"list.txt"},
      {"list.txt", "EDDFX"},
      {"list.txt", "EDDF", "12"},
      {"list.txt", "EDDF", "a"},
      {"list.txt", "EDDF", ""},
      {"list.txt", "EDDF", "1", "extra"},
      {"--verbose", "list.txt", "EDDF"},
      {"--threads", "0", "list.txt", "EDDF"},
      {"-j", "65", "list.txt", "EDDF"},
      {"-j", "2x", "list.txt", "EDDF"},
      {"-j", "", "list.txt", "EDDF"},
      {"list.txt", "EDDF", "--threads"},
#if !defined(_WIN32)
      {"list.txt", "\xFF"},  // not UTF-8; Windows hands every argument over as Unicode
#endif
      {"list.txt", "\xE6\x97\xA5"},        // not in Windows-1252
      {"", "EDDF"},
      {"no/such/folder/list.txt", "EDDF"},  // folder missing
      {"absent.txt", "EDDF"},               // no list there
  };
  for (const std::vector<std::string>& args : wrong) {
    const testing::ProcessResult result = Scan(args);
    std::string shown;
    for (const std::string& arg : args) shown += "'" + arg + "' ";
    EXPECT_EQ(result.exitCode, 2) << shown;
    EXPECT_NE(result.err.find("vorlane-scan: "), std::string::npos) << shown;
    EXPECT_EQ(result.out, "") << shown;
  }
  EXPECT_FALSE(testing::Exists(dir_ / "EDDF.txt"));
  EXPECT_NE(Scan({"no/such/folder/list.txt", "EDDF"}).err.find("'no/such/folder' does not exist"), std::string::npos);
}

TEST_F(CliTest, AcceptsWhatTheDialogAccepts) {
  WriteFile(dir_ / "list.txt", "");
  const testing::ProcessResult help = Scan({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: vorlane-scan", 0), 0u);

  EXPECT_EQ(Scan({"list.txt", ""}).exitCode, 0);  // the empty code
  EXPECT_EQ(ReadFile(dir_ / ".txt"), testing::MissingRecord("", 1) + testing::SummaryRecord(0, ""));

  EXPECT_EQ(Scan({"--", "list.txt", "-9"}).exitCode, 0);  // a code that looks like an option
  EXPECT_TRUE(testing::Exists(dir_ / "-9.txt"));

  // A UTF-8 code names a UTF-8 file; its records hold the Windows-1252 byte.
  EXPECT_EQ(Scan({"list.txt", "\xC3\xA4"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "\xC3\xA4.txt"), testing::MissingRecord("", 1) + testing::SummaryRecord(0, "\xC4"));
}

// A mistyped list name is an error, not an empty list that reports nothing.
TEST_F(CliTest, AMissingListIsRefusedAndNotCreated) {
  const testing::ProcessResult result = Scan({"new.txt", "EDDF"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("no list file at 'new.txt'"), std::string::npos) << result.err;
  EXPECT_FALSE(testing::Exists(dir_ / "new.txt"));
  EXPECT_FALSE(testing::Exists(dir_ / "EDDF.txt"));
}

TEST_F(CliTest, UnusableListsAndResultsAreErrors) {
#if !defined(_WIN32)
  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0666), 0);
  EXPECT_EQ(Scan({"fifo.txt", "EDDF"}).exitCode, 2);  // and it did not wait for a writer
#endif

  WriteFile(dir_ / "list.txt", "a.bgl");
  MakeFolder(dir_ / "EDDF.txt");
  const testing::ProcessResult result = Scan({"list.txt", "EDDF"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "vorlane-scan: error: the result file '" + Shown("", "EDDF.txt") +
                            "' could not be written: is a folder" + std::string(kLineEnd));
  EXPECT_EQ(result.out, "");
}

// Each failure says in one line what went wrong, with the exit code a
// script can tell apart.
TEST_F(CliTest, EveryFailureSaysWhy) {
  WriteFile(dir_ / "EDDF.txt", "a.bgl");
  WriteFile(dir_ / "list.txt", "a.bgl");
  const ResultFile otherRun = ResultFile::Create(dir_ / "KPDX.txt", std::nullopt);
  ASSERT_TRUE(otherRun.ok());
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  } cases[] = {
      {{"EDDF.txt", "EDDF"}, 1, "the result file '" + Shown("", "EDDF.txt") + "' would replace the list file"},
      {{"list.txt", "KPDX"}, 1, "another run is writing KPDX.txt"},
      {{"list.txt", "EDDF", "-1"}, 2, "the tolerance '-1' is not one digit"},
      {{"list.txt/", "EDDF"}, 2, "'list.txt' is not a folder"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.exitCode == 2 ? 2 : 1) << result.err;
  }
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), "a.bgl");
  EXPECT_EQ(ReadFile(dir_ / "KPDX.txt"), "");
}

// Codes from the command line and from a file, alike ones among them, all in
// one pass: each code's file is byte for byte what a run for it alone writes.
TEST_F(CliTest, SeveralCodesInOnePassWriteWhatSeparateRunsWrite) {
  std::string bytes;
  for (const std::uint32_t ident : {900199u, 1246777u, 12u}) {  // EDDF, KPDX, A
    for (const std::uint32_t value : {ident * 32, ident, ident + 1}) {
      bytes += std::string(reinterpret_cast<const char*>(&value), 4) + "xyz";
    }
  }
  WriteFile(dir_ / "a.bgl", bytes);
  WriteFile(dir_ / "list.txt", "a.bgl\ngone.bgl");
  const std::vector<std::string> codes = {"eddf", "ZZ", "KPDX", "a"};  // as given first: positional, -e, file
  std::vector<std::string> alone;
  for (const std::string& code : codes) {
    ASSERT_EQ(Scan({"list.txt", code}).exitCode, 0);
    alone.push_back(ReadFile(dir_ / (code + ".txt")));
    ::unlink((dir_ / (code + ".txt")).c_str());
  }
  WriteFile(dir_ / "codes.txt", "\xEF\xBB\xBFKPDX\r\na\r\n\r\nzz\r\n");
  const testing::ProcessResult result = Scan({"list.txt", "eddf", "-e", "EDDF", "--codes-from", "codes.txt", "-e", "ZZ"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(ReadFile(dir_ / (codes[k] + ".txt")), alone[k]) << codes[k];
  // Named once, after its first spelling.
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(std::filesystem::u8path(dir_.path()))) {
    const std::u8string name = item.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KPDX.txt", "ZZ.txt", "a.bgl", "a.txt", "codes.txt", "eddf.txt", "list.txt"}));
  EXPECT_EQ(result.out,
            "2 entries scanned (1 missing), 3 occurrences of <EDDF> found, result in " + Shown("", "eddf.txt") +
                std::string(kLineEnd) + "2 entries scanned (1 missing), 0 occurrences of <ZZ> found, result in " +
                Shown("", "ZZ.txt") + std::string(kLineEnd) +
                "2 entries scanned (1 missing), 3 occurrences of <KPDX> found, result in " + Shown("", "KPDX.txt") +
                std::string(kLineEnd) + "2 entries scanned (1 missing), 3 occurrences of <A> found, result in " +
                Shown("", "a.txt") + std::string(kLineEnd));
}

TEST_F(CliTest, CodesThatCannotBeSearchedTogetherAreUsageErrors) {
  WriteFile(dir_ / "list.txt", "");
  std::string many;
  for (int k = 0; k < 65; ++k) many += std::to_string(k) + "\n";
  WriteFile(dir_ / "many.txt", many);
  WriteFile(dir_ / "long.txt", "EDDF\nEDDFX\n");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"list.txt", "a/b", "-e", "A_B"}, "the codes 'a/b' and 'A_B' would write the same result file"},
      {{"--codes-from", "many.txt", "list.txt"}, "more than 64 codes"},
      {{"--codes-from", "long.txt", "list.txt"}, "the code 'EDDFX' is longer than 4 characters"},
      {{"--codes-from", "absent.txt", "list.txt"}, "cannot read the codes file 'absent.txt'"},
      {{"-t", "1", "list.txt", "EDDF", "2"}, "the tolerance is given twice"},
      {{"-e", "EDDF", "-t", "12", "list.txt"}, "the tolerance '12' is not one digit"},
      {{"-o", "nowhere", "list.txt", "EDDF"}, "the output folder 'nowhere' does not exist"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
  EXPECT_FALSE(testing::Exists(dir_ / "a_b.txt"));
}

// A folder instead of a list: every .bgl file below it in any case, in byte
// order of the path below it, links to folders not followed; the result in
// the current directory, or in the folder -o names.
TEST_F(CliTest, AFolderIsSearchedForItsBglFiles) {
  for (const char* folder : {"lib", "lib/sub", "lib/Z", "lib/empty", "out"}) {
    MakeFolder(dir_ / folder);
  }
  const std::string hit = kEddfShifted;
  for (const char* file : {"lib/a.bgl", "lib/sub/c.BGL", "lib/Z/d.Bgl", "lib/b.bgl.txt", "lib/sub/bgl"}) {
    WriteFile(dir_ / file, hit);
  }
  std::vector<std::string> found = {"lib/Z/d.Bgl", "lib/a.bgl", "lib/sub/c.BGL"};
#if !defined(_WIN32)
  ASSERT_EQ(::symlink("..", (dir_ / "lib/sub/loop").c_str()), 0);
  ASSERT_EQ(::symlink("../a.bgl", (dir_ / "lib/Z/link.bgl").c_str()), 0);
  found.insert(found.begin() + 1, "lib/Z/link.bgl");
#endif
  const testing::ProcessResult result = Scan({"lib/", "EDDF", "0"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string expected;
  for (const std::string& file : found) expected += testing::CodeHitRecord("EDDF", file, 0);
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"),
            expected + testing::SummaryRecord(static_cast<std::int64_t>(found.size()), "EDDF"));

  ASSERT_EQ(Scan({"-o", "out", "lib/empty", "EDDF"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), testing::SummaryRecord(0, "EDDF"));
}

// The fields of one line of flat JSON: strings unescaped, numbers and true
// or false as they stand.
std::map<std::string, std::string> JsonFields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::size_t i = 1;
  const auto text = [&] {
    std::string value;
    for (++i; line[i] != '"'; ++i) {
      if (line[i] != '\\') {
        value += line[i];
      } else if (line[++i] == 'u') {
        value += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
        i += 4;
      } else {
        value += line[i];
      }
    }
    ++i;
    return value;
  };
  while (i < line.size() && line[i] == '"') {
    const std::string key = text();
    ++i;  // ':'
    if (line[i] == '"') {
      fields[key] = text();
    } else {
      const std::size_t end = line.find_first_of(",}", i);
      fields[key] = line.substr(i, end - i);
      i = end;
    }
    ++i;  // ',' or '}'
  }
  return fields;
}

// Each JSON line names a record that the result file holds, in the same
// order; then one summary per code. A file name that is not UTF-8 is read
// as Windows-1252.
TEST_F(CliTest, JsonLinesTellEveryRecordOfTheResultFiles) {
  const std::string latin1Name = "caf\xE9.bgl";
  WriteFile(dir_ / latin1Name, kEddfShifted + std::string("\x80\x01\x00\x00", 4) + kEddfPlain);
  WriteFile(dir_ / "list.txt", latin1Name + "\ngone.bgl");
  const testing::ProcessResult result = Scan({"--json", "list.txt", "EDDF", "0", "-e", "A"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::map<std::string, std::string> records;  // code -> records rebuilt from the JSON lines
  std::vector<std::map<std::string, std::string>> summaries;
  std::size_t start = 0;
  for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::map<std::string, std::string> fields = JsonFields(result.out.substr(start, end - start));
    const std::string file = Utf8ToCp1252(fields["file"]).value_or("?");
    if (fields["kind"] == "code") records[fields["code"]] += testing::CodeHitRecord(fields["code"], file, std::stoull(fields["position"]));
    if (fields["kind"] == "ils") records[fields["code"]] += testing::IlsHitRecord(fields["code"], file, std::stoull(fields["position"]));
    if (fields["kind"] == "missing") records[fields["code"]] += testing::MissingRecord(file, std::stoll(fields["line"]));
    if (fields["kind"] == "summary") summaries.push_back(fields);
  }
  ASSERT_EQ(summaries.size(), 2u);
  for (const auto& summary : summaries) {
    const std::string code = summary.at("code");
    EXPECT_EQ(ReadFile(summary.at("result")), records[code] + testing::SummaryRecord(std::stoll(summary.at("occurrences")), code));
    EXPECT_EQ(summary.at("result"), Shown("", code + ".txt"));
    EXPECT_EQ(summary.at("files"), "2");
    EXPECT_EQ(summary.at("missing"), "1");
    EXPECT_EQ(summary.at("complete"), "true");
  }
  EXPECT_NE(result.out.find("\"file\":\"caf\xC3\xA9.bgl\""), std::string::npos) << result.out;
  EXPECT_EQ(summaries[0].at("occurrences"), "2");
  EXPECT_NE(result.err.find("2 entries scanned (1 missing), 2 occurrences of <EDDF> found"), std::string::npos);
}

TEST_F(CliTest, WhatItSaysAndWhenItKeepsQuiet) {
  WriteFile(dir_ / "list.txt", "");
  const testing::ProcessResult version = Scan({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "vorlane-scan " VORLANE_VERSION + std::string(kLineEnd));

  const testing::ProcessResult warned = Scan({"list.txt", "ED-F"});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err,
            "vorlane-scan: warning: the code 'ED-F' holds '-', which no ident holds; it is searched for as a space" +
                std::string(kLineEnd));
  EXPECT_EQ(ReadFile(dir_ / "ED-F.txt"), testing::MissingRecord("", 1) + testing::SummaryRecord(0, "ED-F"));

  const testing::ProcessResult quiet = Scan({"-q", "list.txt", "ED-F"});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
  MakeFolder(dir_ / "KPDX.txt");
  const testing::ProcessResult quietFailure = Scan({"-q", "list.txt", "KPDX"});
  EXPECT_EQ(quietFailure.exitCode, 1);
  EXPECT_NE(quietFailure.err.find("could not be written: is a folder"), std::string::npos);
}

#if !defined(_WIN32)
// POSIX's devices, pipes and limits; tests/base_win32 and tests/cli_win32
// have what Windows has of them.
// On a terminal the progress line shows entries, bytes, hits and the file,
// never wider than the terminal, and is wiped before the run's last words.
TEST_F(CliTest, ProgressOnATerminalFitsItsWidthAndIsWipedAtTheEnd) {
  WriteFile(dir_ / "a_long_scenery_file_name.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a_long_scenery_file_name.bgl\ngone.bgl");
  int terminal = -1, side = -1;
  winsize size{};
  size.ws_col = 40;
  size.ws_row = 10;
  ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, &size), 0);
  const testing::ProcessResult result =
      RunProcess({ProgramPath("vorlane-scan"), "list.txt", "EDDF"}, dir_.path(), [side] { ::dup2(side, STDERR_FILENO); });
  ::close(side);
  std::string shown;
  char chunk[1024];
  for (ssize_t n; (n = ::read(terminal, chunk, sizeof chunk)) > 0;) shown.append(chunk, static_cast<std::size_t>(n));
  ::close(terminal);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(shown.find("entry 1 of 2, 0 B read, 0 hits: a_long"), std::string::npos) << shown;
  // Each showing starts over at the line's start; the last one is spaces.
  std::vector<std::string> showings;
  for (std::size_t start = 0, end; start < shown.size(); start = end + 1) {
    end = std::min(shown.find('\r', start), shown.size());
    showings.push_back(shown.substr(start, end - start));
  }
  ASSERT_GE(showings.size(), 3u) << shown;
  EXPECT_EQ(showings.back().find_first_not_of(' '), std::string::npos) << shown;
  for (const std::string& showing : showings) EXPECT_LT(showing.size(), 40u) << showing;
}

TEST_F(CliTest, ASuccessLineThatCannotBePrintedIsAFailure) {
  WriteFile(dir_ / "list.txt", "a.bgl");
  const auto toDevFull = [] {
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, STDOUT_FILENO);
  };
  const auto toClosedPipe = [] {
    int ends[2];
    if (::pipe(ends) == 0) {
      ::close(ends[0]);
      ::dup2(ends[1], STDOUT_FILENO);
    }
  };
  const struct {
    std::function<void()> inChild;
    std::string says;
  } cases[] = {
      {toDevFull, "the output could not be printed: no space left on device"},
      {toClosedPipe, "the output could not be printed: broken pipe"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = RunProcess({ProgramPath("vorlane-scan"), "list.txt", "ZZZZ"}, dir_.path(), c.inChild);
    EXPECT_EQ(result.exitCode, 1) << c.says;
    EXPECT_EQ(result.err, "vorlane-scan: error: " + c.says + "\n");
  }
}

// Files scanned ahead are held open; a low descriptor limit must shorten how
// far the run looks ahead instead of turning existing files into missing ones.
TEST_F(CliTest, ADescriptorLimitNeverMakesAFileMissing) {
  WriteFile(dir_ / "hit.bgl", std::string("\xE0\x8C\xB7\x01", 4));
  std::string list;
  for (int k = 0; k < 300; ++k) list += "hit.bgl\n";
  list.pop_back();
  WriteFile(dir_ / "list.txt", list);
  const testing::ProcessResult result =
      RunProcess({ProgramPath("vorlane-scan"), "--threads", "8", "list.txt", "EDDF", "0"}, dir_.path(), [] {
        const rlimit descriptors{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
      });
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::string expected;
  for (int k = 0; k < 300; ++k) expected += testing::CodeHitRecord("EDDF", "hit.bgl", 0);
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected + testing::SummaryRecord(300, "EDDF"));
}

TEST_F(CliTest, AFileSizeLimitLeavesOnlyTheWholeRecordsBeforeIt) {
  // The second record crosses the limit; the third and the summary would
  // still fit after it, but a file with a gap is not written.
  const std::string longEntry(300, 'l');
  WriteFile(dir_ / "list.txt", "a.bgl\n" + longEntry + "\nb.bgl");
  const std::string first = testing::MissingRecord("a.bgl", 1);
  const rlim_t limit = first.size() + 150;
  ASSERT_LT(limit, first.size() + testing::MissingRecord(longEntry, 2).size());
  // The signal that the limit raises keeps its default action, which would
  // end the program in the middle of the record.
  const testing::ProcessResult result = RunProcess({ProgramPath("vorlane-scan"), "list.txt", "EDDF"}, dir_.path(), [limit] {
    const rlimit fileSize{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    std::signal(SIGXFSZ, SIG_DFL);
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("could not be written: file too large"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), first);
}

TEST_F(CliTest, AResultFileThatIsALinkIsNeverWrittenThrough) {
  WriteFile(dir_ / "precious.txt", "keep me");
  MakeFolder(dir_ / "sub");
  WriteFile(dir_ / "sub/list.txt", "a.bgl");
  const struct {
    const char* code;
    const char* target;  // from sub/
  } links[] = {{"EDDF", "../precious.txt"}, {"KPDX", "../outside.txt"}};
  for (const auto& link : links) {
    const std::string name = dir_ / ("sub/" + std::string(link.code) + ".txt");
    ASSERT_EQ(::symlink(link.target, name.c_str()), 0);
    const testing::ProcessResult result = Scan({"sub/list.txt", link.code});
    EXPECT_EQ(result.exitCode, 1) << link.target;
    EXPECT_NE(result.err.find("could not be written: is a symbolic link"), std::string::npos) << result.err;
    struct stat status {};
    EXPECT_TRUE(::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) << link.target;
  }
  EXPECT_EQ(ReadFile(dir_ / "precious.txt"), "keep me");
  EXPECT_FALSE(testing::Exists(dir_ / "outside.txt"));
}
#endif

TEST_F(CliTest, TheBundledExampleGivesItsKnownResult) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  EXPECT_EQ(Scan({"example/list.txt", "EDDF", "1"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "example/EDDF.txt"), ReadFile(testing::BesideTests("expected/EDDF.txt")));
}

}  // namespace
}  // namespace vorlane
