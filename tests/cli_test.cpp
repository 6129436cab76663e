// vorlane-scan end to end, as a script would call it.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/folders.h"
#include "run/result_file.h"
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

// Text of lines ended by '\n', as the program prints it.
std::string Printed(std::string_view text) {
  std::string printed;
  for (const char c : text) {
    if (c == '\n') {
      printed += kLineEnd;
    } else {
      printed += c;
    }
  }
  return printed;
}

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";
const std::string kEddfPlain("\x67\xBC\x0D\x00", 4);

// A path below a folder of a walk as records name it: the system's
// separator between the names, '\' on Windows.
std::string Below(std::string path) {
#if defined(_WIN32)
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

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

  EXPECT_EQ(Scan({"list.txt", ""}).exitCode, 1);  // the empty code, found nowhere
  EXPECT_EQ(ReadFile(dir_ / ".txt"), testing::MissingRecord("", 1) + testing::SummaryRecord(0, ""));

  EXPECT_EQ(Scan({"--", "list.txt", "-9"}).exitCode, 1);  // a code that looks like an option
  EXPECT_TRUE(testing::Exists(dir_ / "-9.txt"));

  // A UTF-8 code names a UTF-8 file; its records hold the Windows-1252 byte.
  EXPECT_EQ(Scan({"list.txt", "\xC3\xA4"}).exitCode, 1);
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
  EXPECT_EQ(result.exitCode, 2);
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
  WriteFile(dir_ / "somefile", "");
  const struct {
    std::vector<std::string> args;
    bool usage;  // a usage error also points to --help
    std::string says;
  } cases[] = {
      {{"EDDF.txt", "EDDF"}, false, "the result file '" + Shown("", "EDDF.txt") + "' would replace the list file"},
      {{"list.txt", "KPDX"}, false, "another run is writing KPDX.txt"},
      {{"list.txt", "EDDF", "-1"}, true, "the tolerance '-1' is not one digit"},
      {{"list.txt/", "EDDF"}, true, "'list.txt' is not a folder"},
      {{"-o", "somefile", "list.txt", "EDDF"}, true, "the output folder 'somefile' is not a folder"},
      {{"-o", "nowhere", "list.txt", "EDDF"}, true, "the output folder 'nowhere' does not exist"},
      // The arguments the wrong way round.
      {{"EDDF", "list.txt"}, true, "the list comes before the code (vorlane-scan list.txt EDDF)"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.usage ? 2 : 1) << result.err;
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
    ASSERT_EQ(Scan({"list.txt", code}).exitCode, code == "ZZ" ? 1 : 0) << code;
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
  for (int k = 0; k < 70000; ++k) many += std::to_string(k % 10000) + "\n";
  WriteFile(dir_ / "many.txt", many);
  WriteFile(dir_ / "long.txt", "EDDF\nEDDFX\n");
  // A line far longer than a code, holding a C1 control that a terminal
  // would act on: the message shows a few characters of it, escaped.
  WriteFile(dir_ / "huge.txt", "EDDF\r\n\r\nAB\xC2\x9B" + std::string(2 << 20, 'x') + "\n");
  WriteFile(dir_ / "binary.txt", std::string("EDDF\n\x7F" "ELF\x02\x01\x01\0\0\0", 13));
  WriteFile(dir_ / "wide.txt", "\xE6\x97\xA5\n");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"list.txt", "a/b", "-e", "A_B"}, "the codes 'a/b' and 'A_B' would write the same result file"},
      {{"--codes-from", "many.txt", "list.txt"}, "more than 64 codes (line 65 of the codes file 'many.txt')"},
      {{"--codes-from", "long.txt", "list.txt"},
       "line 2 of the codes file 'long.txt' is longer than a code (4 characters): 'EDDFX'"},
      {{"--codes-from", "huge.txt", "list.txt"},
       "line 3 of the codes file 'huge.txt' is longer than a code (4 characters): 'AB\\u{9B}xxxxx\xE2\x80\xA6'"},
      {{"--codes-from", "binary.txt", "list.txt"}, "the codes file 'binary.txt' is not text: line 2 holds a control character"},
      {{"--codes-from", "wide.txt", "list.txt"},
       "the code '\xE6\x97\xA5' has a character outside Windows-1252 (line 1 of the codes file 'wide.txt')"},
      {{"--codes-from", "absent.txt", "list.txt"}, "cannot read the codes file 'absent.txt'"},
      {{"-t", "1", "list.txt", "EDDF", "2"}, "the tolerance is given twice"},
      {{"-e", "EDDF", "-t", "12", "list.txt"}, "the tolerance '12' is not one digit"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_LT(result.err.size(), 200u) << c.says;
  }
  EXPECT_FALSE(testing::Exists(dir_ / "a_b.txt"));
}

#if !defined(_WIN32)
// A codes file is read line by line: a huge file that is not text is
// refused at its first bytes, never read whole.
TEST_F(CliTest, AHugeSparseCodesFileIsRefusedAtOnce) {
  WriteFile(dir_ / "list.txt", "");
  const int file = ::open((dir_ / "sparse.txt").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::ftruncate(file, off_t{1} << 30), 0);
  ::close(file);
  const testing::ProcessResult result = Scan({"--codes-from", "sparse.txt", "list.txt"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "vorlane-scan: the codes file 'sparse.txt' is not text: line 1 holds a control character\n"
                        "Try 'vorlane-scan --help'.\n");
}
#endif

// Every codes file adds its codes, as every -e does; a UTF-16 file (as
// Windows PowerShell 5.1 writes one) is read as well.
TEST_F(CliTest, EveryCodesFileAddsItsCodes) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl");
  WriteFile(dir_ / "first.txt", "EDDF\n");
  WriteFile(dir_ / "second.txt", std::string("\xFF\xFEK\0P\0D\0X\0\r\0\n\0", 14));
  const testing::ProcessResult result = Scan({"--codes-from", "first.txt", "--codes-from=second.txt", "list.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), testing::CodeHitRecord("EDDF", "a.bgl", 0) + testing::SummaryRecord(1, "EDDF"));
  EXPECT_EQ(ReadFile(dir_ / "KPDX.txt"), testing::SummaryRecord(0, "KPDX"));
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
  std::vector<std::string> found = {"lib/" + Below("Z/d.Bgl"), "lib/a.bgl", "lib/" + Below("sub/c.BGL")};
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

  ASSERT_EQ(Scan({"-o", "out", "lib/sub", "EDDF"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), testing::CodeHitRecord("EDDF", "lib/sub" + Below("/c.BGL"), 0) +
                                               testing::SummaryRecord(1, "EDDF"));

  // A folder without a .bgl file at any depth is most likely the wrong one.
  MakeFolder(dir_ / "lib/empty/deeper");
  WriteFile(dir_ / "lib/empty/deeper/readme.txt", "");
  const testing::ProcessResult empty = Scan({"-o", "out", "lib/empty", "KPDX"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.err, "vorlane-scan: warning: 'lib/empty' holds no .bgl file; no result file was written" +
                           std::string(kLineEnd));
  EXPECT_FALSE(testing::Exists(dir_ / "out/KPDX.txt"));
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

// JSON lines are a way out of their own: a result file that cannot be
// written takes nothing from them, and the run says why it failed.
TEST_F(CliTest, JsonLinesTellWhatTheRunFindsWhenTheResultFileCannotBeWritten) {
  WriteFile(dir_ / "a.bgl", kEddfShifted + kEddfPlain);
  WriteFile(dir_ / "list.txt", "a.bgl\ngone.bgl\na.bgl");
  MakeFolder(dir_ / "EDDF.txt");
  const testing::ProcessResult result = Scan({"--json", "list.txt", "EDDF", "0"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("could not be written: is a folder"), std::string::npos) << result.err;
  std::vector<std::string> kinds;
  std::size_t start = 0;
  for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::map<std::string, std::string> fields = JsonFields(result.out.substr(start, end - start));
    kinds.push_back(fields["kind"] + (fields.count("position") ? " " + fields["position"] : "") +
                    (fields.count("complete") ? " " + fields["occurrences"] + " " + fields["complete"] : ""));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"code 0", "ils 4", "missing", "code 0", "ils 4", "summary 4 false"}))
      << result.out;
}

// The JSON lines of a hit, each as its fields, in order.
std::vector<std::map<std::string, std::string>> JsonHits(const std::string& out) {
  std::vector<std::map<std::string, std::string>> hits;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::map<std::string, std::string> fields = JsonFields(out.substr(start, end - start));
    if (fields.count("position")) hits.push_back(std::move(fields));
  }
  return hits;
}

// Every hit of the example scenery carries what its place in the file is;
// the result file stays the one that the search alone writes.
TEST_F(CliTest, JsonLinesSayWhatEachHitIs) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  const testing::ProcessResult result = Scan({"--json", "example/list.txt", "EDDF", "1"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "example/EDDF.txt"), ReadFile(testing::BesideTests("expected/EDDF.txt")));
  const std::vector<std::map<std::string, std::string>> hits = JsonHits(result.out);
  ASSERT_EQ(hits.size(), 13u) << result.out;
  // The keys that apply, each hit's as "key=value" in the order given; keys
  // not named must be absent.
  const struct {
    std::size_t hit;
    std::vector<std::string> fields;
  } cases[] = {
      {0, {"position=216", "value=28806369", "deviation=1", "tag=1", "tag_name=airport", "class=field",
           "section_type=3", "section=airport", "subsection=0", "record_id=86", "record=airport",
           "record_offset=176", "field=ident", "observed=false"}},
      {2, {"position=260", "value=900200", "deviation=1", "class=record", "section_type=3", "section=airport",
           "subsection=0", "record_id=86", "record=airport", "record_offset=176", "child_id=206", "child_offset=244",
           "observed=false"}},
      {4, {"position=402", "value=28806369", "deviation=1", "tag=1", "tag_name=airport", "class=field",
           "section_type=39", "section=name list", "subsection=0", "record_id=39", "record=name list",
           "record_offset=352", "field=ICAO list ident", "observed=true"}},
      {10, {"position=582", "value=28806369", "deviation=1", "tag=1", "tag_name=airport", "class=field",
            "section_type=34", "section=waypoint", "subsection=1", "record_id=219", "record=delete navaids",
            "record_offset=574", "field=airport ident", "observed=true"}},
      {11, {"position=1517", "value=28806368", "deviation=0", "class=data", "section_type=101",
            "section=vector terrain", "subsection=0", "observed=false"}},
      {12, {"position=512", "value=28806369", "deviation=1", "class=not-bgl", "detail=no BGL magic",
            "observed=false"}},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> fields = hits[c.hit];
    for (const char* common : {"code", "kind", "file"}) fields.erase(common);
    std::vector<std::string> shown;
    for (const std::string key : {"position", "value", "deviation", "tag", "tag_name", "region", "airport", "class",
                                   "detail", "section_type", "section", "subsection", "record_id", "record",
                                   "record_offset", "child_id", "child_offset", "field", "observed", "uncertain"}) {
      if (fields.count(key)) shown.push_back(key + "=" + fields[key]);
      fields.erase(key);
    }
    EXPECT_EQ(shown, c.fields) << "hit " << c.hit;
    EXPECT_TRUE(fields.empty()) << "hit " << c.hit << " has " << fields.begin()->first;
  }
}

// The listing: per file the count of hits in each kind of place, then the
// hits on known fields, a kind's hits beyond three folded into a count;
// every hit when asked; the classes asked for. Piped, it has no colour.
TEST_F(CliTest, TheListingSaysWhereEachFileHoldsTheCode) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  const std::string eddf = "scenery/eddf_airport.bgl\n"
                           "  EDDF: 11 hits: airport 1, inside airport 2, airport summary 1, name list 1, "
                           "delete navaids 6\n";
  const std::string airport = "    0xD8        ident of airport at 0xB0: EDDF tag 1 (airport)\n";
  const std::string deleted =
      "    0x1B6       airport ident of delete navaids at 0x1AE: EDDF tag 1 (airport) (observed)\n"
      "    0x1C6       airport ident of delete navaids at 0x1BE: EDDF tag 1 (airport) (observed)\n"
      "    0x1F6       airport ident of delete navaids at 0x1EE: EDDF tag 1 (airport) (observed)\n";
  const std::string others = "\nscenery/terrain.bgl\n"
                             "  EDDF: 1 hit: data in vector terrain 1\n"
                             "\nscenery/old_format.bgl\n"
                             "  EDDF: 1 hit: not-bgl (no BGL magic) 1\n";
  const std::string missing = "\nnot found: scenery/uninstalled_addon.bgl (line 5 of the list)\n"
                              "not found: an empty line (line 6 of the list)\n";
  const testing::ProcessResult folded = Scan({"--show", "example/list.txt", "EDDF", "1"});
  EXPECT_EQ(folded.exitCode, 0) << folded.err;
  EXPECT_EQ(folded.out, Printed(eddf + airport +
                                    "    0x138       ident of airport summary at 0x124: EDDF tag 1 (airport)\n"
                                    "    0x192       ICAO list ident of name list at 0x160: EDDF tag 1 (airport) "
                                    "(observed)\n" +
                                    deleted + "                and 3 more delete navaids\n" + others + missing +
                                    "6 entries scanned (2 missing), 13 occurrences of <EDDF> found, result in " +
                                    Shown("example", "EDDF.txt") + "\n"));
  EXPECT_EQ(ReadFile(dir_ / "example/EDDF.txt"), ReadFile(testing::BesideTests("expected/EDDF.txt")));

  const testing::ProcessResult every = Scan({"--show", "--all-hits", "-q", "example/list.txt", "EDDF", "1"});
  const std::size_t counts = every.out.find("  EDDF: 11 hits");
  ASSERT_NE(counts, std::string::npos) << every.out;
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = every.out.find(Printed("\n    0x"), at)) < counts; ++at) ++lines;
  EXPECT_EQ(lines, 9u) << every.out;  // every hit on a field, before their counts

  const testing::ProcessResult chosen = Scan({"--show", "--only=data,not-bgl", "-q", "example/list.txt", "EDDF", "1"});
  EXPECT_EQ(chosen.out, Printed("scenery/terrain.bgl\n"
                                "  EDDF: 1 hit: data in vector terrain 1\n"
                                "    0x5ED       data in vector terrain, subsection 0: EDDF tag 0 (unknown)\n"
                                "\nscenery/old_format.bgl\n"
                                "  EDDF: 1 hit: not-bgl (no BGL magic) 1\n"
                                "    0x200       not-bgl (no BGL magic): EDDF tag 1 (airport)\n" +
                                missing));

  const testing::ProcessResult coloured = Scan({"--show", "--color=always", "example/list.txt", "EDDF", "1"});
  EXPECT_NE(coloured.out.find("\x1B[35mscenery/eddf_airport.bgl\x1B[0m"), std::string::npos) << coloured.out;
}

// --only filters what JSON lines tell, not the result file.
TEST_F(CliTest, OnlyKeepsTheClassesAskedForInJsonLines) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  const testing::ProcessResult result = Scan({"--json", "--only", "field", "example/list.txt", "EDDF", "1"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::map<std::string, std::string>> hits = JsonHits(result.out);
  EXPECT_EQ(hits.size(), 9u);
  for (const auto& hit : hits) EXPECT_EQ(hit.at("class"), "field");
  EXPECT_NE(result.out.find("\"kind\":\"summary\",\"occurrences\":13,"), std::string::npos) << result.out;
  EXPECT_EQ(ReadFile(dir_ / "example/EDDF.txt"), ReadFile(testing::BesideTests("expected/EDDF.txt")));
}

// The ident and airport searches print what they find (JSON lines here,
// each hit with its kind, value and tag or region) and write no result
// file; several codes in one pass, over a folder, get the plain reference's
// hits, codes whose idents differ by one included.
TEST_F(CliTest, TheIdentAndAirportSearchesFindWhatTheReferenceFinds) {
  std::string bytes(70000, '\0');
  std::mt19937_64 random(5);
  for (char& c : bytes) c = static_cast<char>(random() % 3 ? random() : 0);
  const std::vector<std::string> codes = {"EDDF", "EDDG", "KPDX"};
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 97) {
    const std::uint32_t ident = testing::ReferencePack(codes[random() % codes.size()]);
    const std::uint32_t values[] = {ident * 32 + static_cast<std::uint32_t>(random() % 32), ident,
                                    ident * 2048 + static_cast<std::uint32_t>(random() % 2048), ident * 32 - 1};
    std::uint32_t value = values[random() % 4];
    for (int i = 0; i < 4; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value);
  }
  MakeFolder(dir_ / "lib");
  WriteFile(dir_ / "lib/a.bgl", bytes);
  WriteFile(dir_ / "lib/b.bgl", bytes.substr(0, 5000));
  const std::string kinds[] = {"code", "ils", "ident", "plain", "airport"};
  for (const MatchMode mode : {MatchMode::Ident, MatchMode::Airport}) {
    const std::string name = mode == MatchMode::Ident ? "ident" : "airport";
    const testing::ProcessResult result = Scan({"--json", "--match", name, "lib", "EDDF", "-e", "eddg", "-e", "KPDX"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string expected;
    for (const std::string& file : {std::string("a.bgl"), std::string("b.bgl")}) {
      const std::string held = file == "a.bgl" ? bytes : bytes.substr(0, 5000);
      for (const Hit& hit : testing::ReferenceHits(held, codes, mode, 0)) {
        expected += codes[hit.code] + " " + kinds[static_cast<int>(hit.kind)] + " " + PathInFolder("lib", file) + " " +
                    std::to_string(hit.position) + " " + std::to_string(hit.value) + " " +
                    (hit.kind == HitKind::Ident ? std::to_string(hit.value % 32) : "-") + "\n";
      }
    }
    std::string found;
    for (auto& hit : JsonHits(result.out)) {
      found += hit["code"] + " " + hit["kind"] + " " + hit["file"] + " " + hit["position"] + " " + hit["value"] + " " +
               (hit.count("tag") ? hit["tag"] : "-") + "\n";
      if (hit["kind"] == "airport") {
        EXPECT_EQ(hit["airport"], hit["code"]);
      }
      EXPECT_EQ(hit.count("deviation"), 0u);
    }
    EXPECT_EQ(found, expected) << name;
    EXPECT_NE(result.out.find("{\"code\":\"EDDG\",\"kind\":\"summary\",\"occurrences\":"), std::string::npos);
    EXPECT_EQ(result.out.find("\"result\""), std::string::npos) << result.out;
    EXPECT_FALSE(testing::Exists(dir_ / "EDDF.txt"));
    EXPECT_NE(result.err.find("found by --match " + name), std::string::npos) << result.err;
  }
}

// Each mode on the example scenery: the airport search alone finds the
// waypoints that belong to EDDF; -q stops at the first hit, as grep -q does;
// the exit status tells whether something was found.
TEST_F(CliTest, EachModeOnTheExampleScenery) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> said;
  } cases[] = {
      {{"--match", "ident", "example/list.txt", "EDDF"},
       0,
       {"EDDF: 10 hits: airport 1, inside airport 1, airport summary 1, name list 1, delete navaids 6",
        "12 occurrences of <EDDF> found by --match ident"}},
      {{"--match=airport", "example/list.txt", "EDDF"},
       0,
       {"scenery/eddf_waypoints.bgl", "EDDF: 2 hits: waypoint 1, waypoint ICAO index 1",
        "    0x78        region and airport of waypoint at 0x60: EDDF region ED"}},
      {{"--match", "airport", "-q", "example/list.txt", "EDDF"}, 0, {}},
      {{"--match", "airport", "-q", "example/list.txt", "KPDX"}, 1, {}},
      {{"--match", "ident", "example/list.txt", "KPDX"}, 1, {"0 occurrences of <KPDX> found by --match ident"}},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[1] << result.err;
    for (const std::string& line : c.said) EXPECT_NE(result.out.find(line), std::string::npos) << result.out;
    if (c.said.empty()) {
      EXPECT_EQ(result.out + result.err, "");
    }
  }
  EXPECT_EQ(Scan({"--match", "ident", "-q", "--only", "field", "example/list.txt", "EDDF"}).exitCode, 2);
  EXPECT_FALSE(testing::Exists(dir_ / "example/EDDF.txt"));
  EXPECT_FALSE(testing::Exists(dir_ / "example/KPDX.txt"));
}

TEST_F(CliTest, WhatItSaysAndWhenItKeepsQuiet) {
  WriteFile(dir_ / "list.txt", "");
  const testing::ProcessResult version = Scan({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "vorlane-scan " VORLANE_VERSION + std::string(kLineEnd));

  const testing::ProcessResult warned = Scan({"list.txt", "ED-F"});
  EXPECT_EQ(warned.exitCode, 1);
  EXPECT_EQ(warned.err,
            "vorlane-scan: warning: the code 'ED-F' holds '-', which no ident holds; it is searched for as a space" +
                std::string(kLineEnd));
  EXPECT_EQ(ReadFile(dir_ / "ED-F.txt"), testing::MissingRecord("", 1) + testing::SummaryRecord(0, "ED-F"));

  const testing::ProcessResult quiet = Scan({"-q", "list.txt", "ED-F"});
  EXPECT_EQ(quiet.exitCode, 1);
  EXPECT_EQ(quiet.out + quiet.err, "");
  MakeFolder(dir_ / "KPDX.txt");
  const testing::ProcessResult quietFailure = Scan({"-q", "list.txt", "KPDX"});
  EXPECT_EQ(quietFailure.exitCode, 2);
  EXPECT_NE(quietFailure.err.find("could not be written: is a folder"), std::string::npos);
}

#if !defined(_WIN32)
// POSIX's devices, pipes and limits; tests/base_win32 and tests/cli_win32
// have what Windows has of them.
// A terminal on which a program runs: what the program shows there, read
// once it has ended.
class Terminal {
 public:
  explicit Terminal(unsigned short columns) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = 10;
    if (::openpty(&main_, &side_, nullptr, nullptr, &size) != 0) throw std::runtime_error("no terminal");
  }
  ~Terminal() {
    if (side_ >= 0) ::close(side_);
    ::close(main_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int side() const { return side_; }

  // Everything shown, once the program has ended.
  std::string Shown() {
    ::close(side_);
    side_ = -1;
    std::string shown;
    char chunk[4096];
    for (ssize_t n; (n = ::read(main_, chunk, sizeof chunk)) > 0;) shown.append(chunk, static_cast<std::size_t>(n));
    return shown;
  }

 private:
  int main_ = -1;
  int side_ = -1;
};

// The pieces of terminal output between carriage returns: each is what one
// showing of the progress line wrote from the line's start.
std::vector<std::string> Showings(const std::string& shown) {
  std::vector<std::string> showings;
  for (std::size_t start = 0, end; start < shown.size(); start = end + 1) {
    end = std::min(shown.find('\r', start), shown.size());
    showings.push_back(shown.substr(start, end - start));
  }
  return showings;
}

// Columns of UTF-8 text in which every character but a CJK ideograph (two)
// takes one.
std::size_t Columns(const std::string& text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    columns += lead == 0xE6 ? 2 : 1;
    i += length;
  }
  return columns;
}

// On a terminal the progress line shows entries, bytes, hits and the file,
// never wider than the terminal however wide its characters, with the
// file name's end kept and its control characters escaped, and is wiped
// before the run's last words.
TEST_F(CliTest, ProgressOnATerminalFitsItsWidthAndIsWipedAtTheEnd) {
  // A name that would retitle the window and ring the bell, then CJK
  // ideographs, each two columns wide.
  const std::string name = "a\x1B]2;PWNED\x07_\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC_file.bgl";
  MakeFolder(dir_ / "some_long_folder_name");
  WriteFile(dir_ / ("some_long_folder_name/" + name), kEddfShifted);
  WriteFile(dir_ / "list.txt", "some_long_folder_name/" + name + "\ngone.bgl");
  Terminal terminal(60);
  const int side = terminal.side();
  const testing::ProcessResult result =
      RunProcess({ProgramPath("vorlane-scan"), "list.txt", "EDDF"}, dir_.path(), [side] { ::dup2(side, STDERR_FILENO); });
  const std::string shown = terminal.Shown();
  EXPECT_EQ(result.exitCode, 0);
  for (const char c : shown) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r') << shown;
  EXPECT_NE(shown.find("entry 1 of 2, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("_file.bgl"), std::string::npos) << shown;
  const std::vector<std::string> showings = Showings(shown);
  ASSERT_GE(showings.size(), 3u) << shown;
  EXPECT_EQ(showings.back().find_first_not_of(' '), std::string::npos) << shown;
  for (const std::string& showing : showings) EXPECT_LT(Columns(showing), 60u) << showing;
}

// The listing is coloured on a terminal, as grep and ripgrep colour theirs,
// unless NO_COLOR asks for none or --color=never.
TEST_F(CliTest, TheListingIsColouredOnATerminal) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl");
  const struct {
    std::vector<std::string> options;
    const char* noColour;
    bool coloured;
  } cases[] = {
      {{"--show"}, nullptr, true},
      {{"--show"}, "", true},
      {{"--show"}, "1", false},
      {{"--show", "--color=never"}, nullptr, false},
      {{"--show", "--color=always"}, "1", true},
  };
  for (const auto& c : cases) {
    Terminal terminal(80);
    const int side = terminal.side();
    std::vector<std::string> args = {ProgramPath("vorlane-scan")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-q", "--only=not-bgl", "list.txt", "EDDF", "0"});
    const char* noColour = c.noColour;
    const testing::ProcessResult result = RunProcess(args, dir_.path(), [side, noColour] {
      ::dup2(side, STDOUT_FILENO);
      if (noColour) ::setenv("NO_COLOR", noColour, 1);
      else ::unsetenv("NO_COLOR");
    });
    const std::string shown = terminal.Shown();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(shown.find("a.bgl"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\x1B[") != std::string::npos, c.coloured) << c.options.back() << " " << shown;
  }
}

// JSON lines on the same terminal start on a line of their own: the
// progress line is wiped before each.
TEST_F(CliTest, JsonLinesOnATerminalAreNotMixedWithProgress) {
  WriteFile(dir_ / "a.bgl", kEddfShifted + kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl\ngone.bgl");
  Terminal terminal(80);
  const int side = terminal.side();
  const testing::ProcessResult result = RunProcess({ProgramPath("vorlane-scan"), "--json", "list.txt", "EDDF", "0"},
                                                   dir_.path(), [side] {
                                                     ::dup2(side, STDOUT_FILENO);
                                                     ::dup2(side, STDERR_FILENO);
                                                   });
  const std::string shown = terminal.Shown();
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_NE(shown.find("entry 1 of 2"), std::string::npos) << shown;
  std::size_t jsonLines = 0;
  for (std::size_t start = 0, end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = shown.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();  // the terminal's own, before its line feed
    // What stays visible of the line: the text after its last carriage return.
    const std::size_t lastReturn = line.rfind('\r');
    const std::string visible = line.substr(lastReturn == std::string::npos ? 0 : lastReturn + 1);
    if (line.find("{\"code\"") == std::string::npos) continue;
    ++jsonLines;
    EXPECT_TRUE(visible.starts_with("{\"code\"")) << visible;
  }
  EXPECT_EQ(jsonLines, 4u) << shown;  // two hits, a missing file, the summary
}

// A closed pipe ends the output without a word, as it ends cat's, and the
// run with it (128 + SIGPIPE); the result file keeps whole records.
// Output that cannot be printed otherwise is an error.
TEST_F(CliTest, OutputThatCannotBePrinted) {
  WriteFile(dir_ / "a.bgl", kEddfShifted + kEddfShifted);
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
  const std::string all = testing::CodeHitRecord("EDDF", "a.bgl", 0) + testing::CodeHitRecord("EDDF", "a.bgl", 4) +
                          testing::SummaryRecord(2, "EDDF");
  const struct {
    std::vector<std::string> args;
    std::function<void()> inChild;
    int exitCode;
    std::string err;
    std::string result;
  } cases[] = {
      {{"list.txt", "EDDF", "0"}, toDevFull, 2, "vorlane-scan: error: the output could not be printed: no space left on device\n", all},
      {{"--json", "list.txt", "EDDF", "0"}, toDevFull, 2,
       "1 entry scanned (0 missing), 2 occurrences of <EDDF> found, result in " + Shown("", "EDDF.txt") +
           "\nvorlane-scan: error: the output could not be printed: no space left on device\n",
       all},
      {{"list.txt", "EDDF", "0"}, toClosedPipe, 141, "", all},
      // The first record went into the file before its line found no reader.
      {{"--json", "list.txt", "EDDF", "0"}, toClosedPipe, 141, "", testing::CodeHitRecord("EDDF", "a.bgl", 0)},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = c.args;
    argv.insert(argv.begin(), ProgramPath("vorlane-scan"));
    const testing::ProcessResult run = RunProcess(argv, dir_.path(), c.inChild);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), c.result) << c.err;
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
  EXPECT_EQ(result.exitCode, 2);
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
    EXPECT_EQ(result.exitCode, 2) << link.target;
    EXPECT_NE(result.err.find("could not be written: is a symbolic link"), std::string::npos) << result.err;
    struct stat status {};
    EXPECT_TRUE(::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) << link.target;
  }
  EXPECT_EQ(ReadFile(dir_ / "precious.txt"), "keep me");
  EXPECT_FALSE(testing::Exists(dir_ / "outside.txt"));
}
#endif

// 0 when any code was found, 1 when the scan went through and found
// nothing, 2 for every error, even when something was found too.
TEST_F(CliTest, TheExitStatusTellsFoundNothingFoundAndErrors) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl");
  MakeFolder(dir_ / "ZZZZ.txt");  // no result file can be written there
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"list.txt", "EDDF", "0"}, 0},
      {{"list.txt", "KPDX", "0"}, 1},
      {{"list.txt", "KPDX", "-e", "EDDF"}, 0},
      {{"list.txt", "EDDF", "-e", "ZZZZ"}, 2},
      {{"list.txt", "EDDF", "-j", "0"}, 2},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[1] << " " << c.args.back() << ": " << result.err;
  }
}

// Options as getopt reads them: a long option's value after '=', a short
// option's attached, short options bundled, "--" ending the options.
TEST_F(CliTest, OptionsAreReadAsGetoptReadsThem) {
  WriteFile(dir_ / "a.bgl", kEddfShifted + kEddfPlain);
  WriteFile(dir_ / "list.txt", "a.bgl");
  MakeFolder(dir_ / "out");
  const std::string eddf = testing::CodeHitRecord("EDDF", "a.bgl", 0) + testing::IlsHitRecord("EDDF", "a.bgl", 4) +
                           testing::SummaryRecord(2, "EDDF");
  const std::vector<std::vector<std::string>> alike = {
      {"-t", "0", "-j", "2", "-e", "EDDF", "-o", "out", "-q", "list.txt"},
      {"-t0", "-qj2", "-eEDDF", "-oout", "list.txt"},
      {"--tolerance=0", "--threads=2", "--code=EDDF", "--out=out", "--quiet", "list.txt"},
      {"list.txt", "--quiet", "--out", "out", "--", "EDDF", "0"},
  };
  for (const std::vector<std::string>& args : alike) {
    ::unlink((dir_ / "out/EDDF.txt").c_str());
    const testing::ProcessResult result = Scan(args);
    EXPECT_EQ(result.exitCode, 0) << args[0] << ": " << result.err;
    EXPECT_EQ(result.out + result.err, "") << args[0];
    EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), eddf) << args[0];
  }
  const struct {
    std::vector<std::string> args;
    const char* says;
  } wrong[] = {
      {{"--json=yes", "list.txt", "EDDF"}, "the option --json takes no value"},
      {{"--threads=", "list.txt", "EDDF"}, "the number of threads '' is not a whole number from 1 to 64"},
      {{"-qx", "list.txt", "EDDF"}, "unknown option '-x'"},
      {{"--thread=2", "list.txt", "EDDF"}, "unknown option '--thread'"},
      {{"list.txt", "EDDF", "-t"}, "--tolerance needs a value"},
      {{"--generate", "complete-tcsh"}, "--generate takes complete-bash, complete-zsh, complete-fish"},
      {{"--color=sometimes", "list.txt", "EDDF"}, "--color takes never, auto or always, not 'sometimes'"},
      {{"--only", "field,records", "--json", "list.txt", "EDDF"},
       "--only takes classes of field, record, data, structure, damaged or not-bgl, not 'records'"},
      {{"--only=", "--json", "list.txt", "EDDF"}, "--only takes classes of"},
      {{"--only", "field", "list.txt", "EDDF"}, "--only chooses what the listing and --json print"},
      {{"--show", "--json", "list.txt", "EDDF"}, "--show and --json both print to stdout"},
      {{"--all-hits", "list.txt", "EDDF"}, "--all-hits unfolds the listing, which this run does not print"},
      {{"--all-hits", "--show", "--json", "list.txt", "EDDF"}, "--show and --json both print to stdout"},
      {{"--match", "ident", "list.txt", "EDDF", "1"}, "--match ident takes no tolerance: it finds every type tag"},
      {{"--match=airport", "-t", "0", "list.txt", "EDDF"}, "--match airport takes no tolerance: it finds every region"},
      {{"--match", "airport", "-o", ".", "list.txt", "EDDF"}, "--match airport writes no result file"},
      {{"--match", "exact", "list.txt", "EDDF"}, "--match takes tolerance, ident or airport, not 'exact'"},
  };
  for (const auto& c : wrong) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

// Each completion script and the manual page name every option; the help
// does too.
TEST_F(CliTest, CompletionsAndTheManualPageNameEveryOption) {
  const std::vector<std::string> options = {"--code",     "--codes-from", "--tolerance", "--match", "--out",
                                            "--json",     "--show",       "--all-hits",  "--only",  "--color",
                                            "--quiet",    "--threads",    "--generate",  "--version", "--help"};
  const std::vector<std::string> shortOptions = {"e", "t", "o", "q", "j", "h"};
  for (const char* kind : {"complete-bash", "complete-zsh", "complete-fish", "complete-powershell", "man", "help"}) {
    const testing::ProcessResult result =
        std::string_view(kind) == "help" ? Scan({"--help"}) : Scan({"--generate", kind});
    ASSERT_EQ(result.exitCode, 0) << kind;
    // The manual page writes a minus sign as "\-".
    std::string text = result.out;
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    for (const std::string& option : options) {
      // fish names a long option as "-l code".
      const std::string named = std::string_view(kind) == "complete-fish" ? "-l " + option.substr(2) : option;
      EXPECT_NE(text.find(named), std::string::npos) << kind << " " << option;
    }
    for (const std::string& option : shortOptions) {
      const bool named = text.find("-" + option + " ") != std::string::npos ||
                         text.find("-" + option + ",") != std::string::npos ||
                         text.find("-" + option + "'") != std::string::npos ||
                         text.find("-" + option + "\\fR") != std::string::npos ||
                         text.find("-" + option + "+") != std::string::npos ||
                         text.find("-s " + option) != std::string::npos;
      EXPECT_TRUE(named) << kind << " -" << option;
    }
  }
}

#if !defined(_WIN32)
// A closed standard descriptor is taken by the null device at start: the
// result file, opened later, can never become stdout and take the JSON lines.
TEST_F(CliTest, ClosedStandardDescriptorsNeverBecomeTheResultFile) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl\ngone.bgl");
  const std::string expected = testing::CodeHitRecord("EDDF", "a.bgl", 0) + testing::MissingRecord("gone.bgl", 2) +
                               testing::SummaryRecord(1, "EDDF");
  for (const std::vector<int>& closed : {std::vector<int>{STDOUT_FILENO}, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}}) {
    const testing::ProcessResult result =
        RunProcess({ProgramPath("vorlane-scan"), "--json", "list.txt", "EDDF", "0"}, dir_.path(), [closed] {
          for (const int descriptor : closed) ::close(descriptor);
        });
    EXPECT_EQ(result.exitCode, 0) << closed.size();
    EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected) << closed.size();
  }
}

// A stop request ends a run whose stdout's reader has stalled, instead of
// waiting on the pipe for ever; on a terminal the progress line is wiped
// before the run's last words. The result file holds whole records.
TEST_F(CliTest, AStalledReaderDoesNotHoldUpAStop) {
  std::string dense;
  for (int k = 0; k < 20000; ++k) dense += kEddfShifted;
  WriteFile(dir_ / "dense.bgl", dense);
  WriteFile(dir_ / "list.txt", "dense.bgl");
  std::string full;
  for (int k = 0; k < 20000; ++k) full += testing::CodeHitRecord("EDDF", "dense.bgl", 4 * static_cast<std::uint64_t>(k));
  for (const int signal : {SIGTERM, SIGINT}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Terminal terminal(80);
    const int side = terminal.side();
    const int writeEnd = ends[1];
    const int readEnd = ends[0];
    const pid_t child = testing::StartProcess({ProgramPath("vorlane-scan"), "--json", "list.txt", "EDDF", "0"},
                                              dir_.path(), [writeEnd, readEnd, side] {
                                                ::dup2(writeEnd, STDOUT_FILENO);
                                                ::dup2(side, STDERR_FILENO);
                                                ::close(readEnd);
                                              });
    ::close(ends[1]);
    // The pipe fills up, and nobody reads it.
    int buffered = 0;
    for (int waited = 0; waited < 3000 && buffered < 60000; ++waited) {
      ::usleep(10000);
      ::ioctl(ends[0], FIONREAD, &buffered);
    }
    ASSERT_GE(buffered, 60000);
    ::kill(child, signal);
    // A deadlock, not a slow machine, would need this long.
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 6000 && !ended; ++waited) {
      ended = ::waitpid(child, &status, WNOHANG) == child;
      if (!ended) ::usleep(10000);
    }
    if (!ended) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    ::close(ends[0]);
    ASSERT_TRUE(ended) << "signal " << signal;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
    const std::string written = ReadFile(dir_ / "EDDF.txt");
    EXPECT_LT(written.size(), full.size());
    EXPECT_EQ(written, full.substr(0, written.size()));
    EXPECT_EQ(full.compare(written.size(), 6, "\r\nEDDF"), 0) << "a record cut at " << written.size();
    const std::string shown = terminal.Shown();
    const std::size_t message = shown.find("vorlane-scan: interrupted;");
    ASSERT_NE(message, std::string::npos) << shown;
    const std::string before = shown.substr(0, message);
    EXPECT_EQ(before.substr(before.rfind('\r') + 1), "") << shown;
  }
}

// Folders the program may not read or enter, as a user whom permissions
// bind sees them (root is bound by none, so the program then runs as
// nobody).
class CliPermissionsTest : public CliTest {
 protected:
  void SetUp() override { ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0); }

  testing::ProcessResult ScanUnprivileged(std::vector<std::string> args) {
    args.insert(args.begin(), ProgramPath("vorlane-scan"));
    return RunProcess(args, dir_.path(), [] {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    });
  }
};

// A folder below a walked one that cannot be read leaves the run
// incomplete: said on stderr, false in the JSON summary, exit 2.
TEST_F(CliPermissionsTest, AnUnreadableFolderOfAWalkIsAnError) {
  MakeFolder(dir_ / "lib");
  MakeFolder(dir_ / "lib/locked");
  WriteFile(dir_ / "lib/a.bgl", kEddfShifted);
  WriteFile(dir_ / "lib/locked/b.bgl", kEddfShifted);
  ASSERT_EQ(::chmod((dir_ / "lib/locked").c_str(), 0), 0);
  const testing::ProcessResult result = ScanUnprivileged({"--json", "lib", "EDDF", "0"});
  ::chmod((dir_ / "lib/locked").c_str(), 0755);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("vorlane-scan: error: the folder 'lib/locked' could not be read; its files were not scanned"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.out.find("\"kind\":\"summary\",\"occurrences\":1,"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"complete\":false}"), std::string::npos) << result.out;
}

TEST_F(CliPermissionsTest, AListWhoseFolderCannotBeEnteredSaysSo) {
  MakeFolder(dir_ / "shut");
  WriteFile(dir_ / "shut/list.txt", "a.bgl");
  ASSERT_EQ(::chmod((dir_ / "shut").c_str(), 0600), 0);
  const testing::ProcessResult result = ScanUnprivileged({"shut/list.txt", "EDDF"});
  ::chmod((dir_ / "shut").c_str(), 0755);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("the list file's folder 'shut' cannot be entered: permission denied"), std::string::npos)
      << result.err;
}

// The bash completion loads without a word and offers every option; so
// does the fish one, where fish is installed.
TEST_F(CliTest, TheShellCompletionsLoadAndOfferEveryOption) {
  const std::string program = ProgramPath("vorlane-scan");
  const testing::ProcessResult bash = RunProcess(
      {"/bin/bash", "-c",
       "source <(\"$0\" --generate complete-bash) && COMP_WORDS=(vorlane-scan --) COMP_CWORD=1 && _vorlane_scan && "
       "printf '%s\\n' \"${COMPREPLY[@]}\" && COMP_WORDS=(vorlane-scan --generate '') COMP_CWORD=2 && "
       "_vorlane_scan && printf '%s\\n' \"${COMPREPLY[@]}\" && COMP_WORDS=(vorlane-scan --match '') && "
       "_vorlane_scan && printf '%s\\n' \"${COMPREPLY[@]}\"",
       program},
      dir_.path());
  EXPECT_EQ(bash.exitCode, 0);
  EXPECT_EQ(bash.err, "");
  EXPECT_EQ(bash.out,
            "--code\n--codes-from\n--tolerance\n--match\n--out\n--json\n--show\n--all-hits\n--only\n--color\n--quiet\n"
            "--threads\n--generate\n--version\n--help\n"
            "complete-bash\ncomplete-zsh\ncomplete-fish\ncomplete-powershell\nman\n"
            "tolerance\nident\nairport\n");
  if (!testing::Exists("/usr/bin/fish")) GTEST_SKIP() << "fish is not installed";
  const testing::ProcessResult fish = RunProcess(
      {"/usr/bin/fish", "--no-config", "-c", "\"$argv[1]\" --generate complete-fish | source; complete -C 'vorlane-scan --'",
       program},
      dir_.path());
  EXPECT_EQ(fish.exitCode, 0);
  EXPECT_EQ(fish.err, "");
  for (const char* option : {"--code", "--codes-from", "--tolerance", "--match", "--out", "--json", "--show",
                             "--all-hits", "--only", "--color", "--quiet", "--threads", "--generate", "--version",
                             "--help"}) {
    EXPECT_NE(fish.out.find(std::string(option) + "\t"), std::string::npos) << option << "\n" << fish.out;
  }
}

// The manual page is well-formed roff, where groff is installed to tell.
TEST_F(CliTest, TheManualPageIsWellFormed) {
  if (!testing::Exists("/usr/bin/groff")) GTEST_SKIP() << "groff is not installed";
  WriteFile(dir_ / "check.sh", "\"$1\" --generate man | /usr/bin/groff -man -Tutf8 -ww -z");
  const testing::ProcessResult result = RunProcess({"/bin/sh", "check.sh", ProgramPath("vorlane-scan")}, dir_.path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
}
#endif

TEST_F(CliTest, TheBundledExampleGivesItsKnownResult) {
  ASSERT_EQ(RunProcess({ProgramPath("vorlane-make-examples"), "example"}, dir_.path()).exitCode, 0);
  EXPECT_EQ(Scan({"example/list.txt", "EDDF", "1"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "example/EDDF.txt"), ReadFile(testing::BesideTests("expected/EDDF.txt")));
}

}  // namespace
}  // namespace vorlane
