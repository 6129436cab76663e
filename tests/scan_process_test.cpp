// vorlane-scan as a process, in what its surroundings may do to it: its
// output redirected into its result file, a result file that is another
// file under a second name, signals that it was started ignoring, few
// descriptors, and little memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/reference_scan.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReadFile;
using testing::WriteFile;

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";

class ScanProcessTest : public ::testing::Test {
 protected:
  testing::ProcessResult Scan(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {}) {
    std::vector<std::string> argv = {testing::ProgramPath("vorlane-scan")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing::RunProcess(argv, dir_.path(), inChild);
  }

  testing::TempDir dir_;
};

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Sends the stream into the file, as the shell's `>` and `2>` do, in the
// child about to run the program (whose folder is the test's).
std::function<void()> Into(int stream, const char* file) {
  return [stream, file] {
    const int opened = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(opened, stream);
    ::close(opened);
  };
}

// `vorlane-scan list.txt EDDF > EDDF.txt` would write the success line over
// the records, and a hard link named EDDF.txt would have its other file
// emptied and filled with records: the run refuses either, with one line.
TEST_F(ScanProcessTest, AResultFileThatIsNotTheRunsOwnIsRefused) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl");
  const std::string resultPath = dir_ / "EDDF.txt";
  {
    const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"}, Into(STDOUT_FILENO, "EDDF.txt"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "vorlane-scan: error: the output is redirected into the result file '" + resultPath + "'\n");
    EXPECT_EQ(ReadFile(resultPath), "");
  }
  {
    const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"}, Into(STDERR_FILENO, "EDDF.txt"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(ReadFile(resultPath),
              "vorlane-scan: error: the output is redirected into the result file '" + resultPath + "'\n");
  }
  ::unlink(resultPath.c_str());
  ASSERT_EQ(::link((dir_ / "a.bgl").c_str(), resultPath.c_str()), 0);
  const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("the result file '" + resultPath + "' has other names"), std::string::npos) << result.err;
  EXPECT_EQ(Lines(result.err), 1u) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "a.bgl"), kEddfShifted);
}

// Runs the program with at most `descriptors` open files, and none open
// but the standard streams, whatever the test program holds, so that every
// other one is the program's own.
std::function<void()> DescriptorLimit(rlim_t descriptors) {
  return [descriptors] {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    for (int inherited = STDERR_FILENO + 1; inherited < static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
         ++inherited) {
      ::close(inherited);
    }
    limit.rlim_cur = descriptors;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  };
}

// 64 codes hold 64 result files open; with a limit of 80 descriptors a
// folder of 200 files, or a list of them, must be read whole, none taken
// for missing. Only where no file can be opened even with every other file
// of the run closed does the run end, with one line saying so.
TEST_F(ScanProcessTest, FewDescriptorsShortenTheLookAheadAndMakeNoFileMissing) {
  ASSERT_EQ(::mkdir((dir_ / "lib").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((dir_ / "out").c_str(), 0777), 0);
  std::string list, records;
  for (int k = 0; k < 200; ++k) {
    const std::string name = std::to_string(1000 + k) + ".bgl";
    WriteFile(dir_ / ("lib/" + name), kEddfShifted);
    list += name + (k < 199 ? "\n" : "");
    records += testing::CodeHitRecord("EDDF", "lib/" + name, 0);
  }
  WriteFile(dir_ / "lib/list.txt", list);
  std::string codes = "EDDF\n";
  for (int k = 0; k < 63; ++k) codes += std::string("K") + static_cast<char>('A' + k / 26) + static_cast<char>('A' + k % 26) + "X\n";
  WriteFile(dir_ / "codes.txt", codes);

  const testing::ProcessResult folder = Scan({"--codes-from", "codes.txt", "-o", "out", "lib"}, DescriptorLimit(80));
  EXPECT_EQ(folder.exitCode, 0) << folder.err;
  EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), records + testing::SummaryRecord(200, "EDDF"));

  const testing::ProcessResult listed = Scan({"--codes-from", "codes.txt", "-o", "out", "lib/list.txt"}, DescriptorLimit(80));
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  std::string listRecords;
  for (int k = 0; k < 200; ++k) listRecords += testing::CodeHitRecord("EDDF", std::to_string(1000 + k) + ".bgl", 0);
  EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), listRecords + testing::SummaryRecord(200, "EDDF"));

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers' runtime opens descriptors of its own as it checks (a
  // pipe to test that memory may be read), so no limit leaves the program
  // with none.
  return;
#endif
  // The standard streams, the folder and the 64 result files take them all.
  const testing::ProcessResult none = Scan({"--codes-from", "codes.txt", "-o", "out", "lib"}, DescriptorLimit(68));
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("too many open files"), std::string::npos) << none.err;
  EXPECT_EQ(Lines(none.err), 1u) << none.err;
  EXPECT_EQ(ReadFile(dir_ / "out/EDDF.txt"), "");
}

// A tree of 2,000 folders one in the other, its deepest paths 6,000 bytes
// long, scanned with 32 descriptors: the walk and the files it finds take a
// few whatever the depth, so every file is found and read.
TEST_F(ScanProcessTest, ADeepTreeIsScannedWithFewDescriptors) {
  ASSERT_EQ(::mkdir((dir_ / "lib").c_str(), 0777), 0);
  int folder = ::open((dir_ / "lib").c_str(), O_RDONLY | O_DIRECTORY);
  std::string below;
  std::vector<std::string> found;
  for (int depth = 1; depth <= 2000; ++depth) {
    ASSERT_EQ(::mkdirat(folder, "dd", 0777), 0);
    const int next = ::openat(folder, "dd", O_RDONLY | O_DIRECTORY);
    ::close(folder);
    folder = next;
    ASSERT_GE(folder, 0);
    below += "dd/";
    if (depth % 500 == 0) {
      const int file = ::openat(folder, "x.bgl", O_WRONLY | O_CREAT, 0666);
      ASSERT_EQ(::write(file, kEddfShifted.data(), 4), 4);
      ::close(file);
      found.push_back("lib/" + below + "x.bgl");
    }
  }
  ::close(folder);
  std::sort(found.begin(), found.end());
  const testing::ProcessResult result = Scan({"lib", "EDDF", "0"}, DescriptorLimit(32));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::string expected;
  for (const std::string& path : found) expected += testing::CodeHitRecord("EDDF", path, 0);
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected + testing::SummaryRecord(4, "EDDF"));
}

// Runs the program with at most `bytes` of address space.
std::function<void()> AddressSpaceLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
  };
}

// The contents of the result files of the codes, by code.
std::map<std::string, std::string> ResultFiles(const std::string& folder, const std::vector<std::string>& codes) {
  std::map<std::string, std::string> files;
  for (const std::string& code : codes) {
    const std::string path = folder + "/" + code + ".txt";
    files[code] = testing::Exists(path) ? ReadFile(path) : "";
  }
  return files;
}

// However little memory the program may have, above the least that the C++
// runtime needs to report a lack of it, it never aborts: it scans with as
// many workers as it could give buffers to, or stops with whole records and
// one line that says why. One code on 8 threads, and 64 codes on 64 threads.
TEST_F(ScanProcessTest, ALimitOnMemoryNeverEndsTheProcess) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit here leaves";
#endif
  // A file cut into three stretches among small ones, so that workers start,
  // with hits in every file.
  ASSERT_EQ(::mkdir((dir_ / "lib").c_str(), 0777), 0);
  std::string large(std::size_t{40} << 20, '\0');
  for (std::size_t at = 0; at < large.size(); at += std::size_t{1} << 20) large.replace(at, 4, kEddfShifted);
  WriteFile(dir_ / "lib/large.bgl", large);
  for (int k = 0; k < 20; ++k) WriteFile(dir_ / ("lib/" + std::to_string(k) + ".bgl"), std::string(5000, 'x') + kEddfShifted);
  std::vector<std::string> codes = {"EDDF"};
  std::string codesFile = "EDDF\n";
  for (int k = 0; codes.size() < 64; ++k) {
    codes.push_back(std::string("K") + static_cast<char>('A' + k / 26) + static_cast<char>('A' + k % 26) + "X");
    codesFile += codes.back() + "\n";
  }
  WriteFile(dir_ / "codes.txt", codesFile);
  ASSERT_EQ(::mkdir((dir_ / "out").c_str(), 0777), 0);

  const struct {
    std::vector<std::string> arguments;
    std::size_t codes;
    rlim_t from, to, step;  // MiB
  } cases[] = {
      {{"-j", "8", "-o", "out", "lib", "EDDF", "1"}, 1, 7, 40, 1},
      {{"-j", "64", "--codes-from", "codes.txt", "-o", "out", "lib"}, 64, 64, 576, 64},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> used(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(c.codes));
    ASSERT_EQ(Scan(c.arguments).exitCode, 0);
    const std::map<std::string, std::string> whole = ResultFiles(dir_ / "out", used);
    for (rlim_t mib = c.from; mib <= c.to; mib += c.step) {
      const testing::ProcessResult result = Scan(c.arguments, AddressSpaceLimit(mib << 20));
      const std::string limit = std::to_string(mib) + " MiB, " + std::to_string(c.codes) + " codes";
      ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 2) << limit << ": exit " << result.exitCode << ", " << result.err;
      if (result.exitCode == 0) {
        EXPECT_EQ(ResultFiles(dir_ / "out", used), whole) << limit;
        continue;
      }
      EXPECT_NE(result.err.find("out of memory"), std::string::npos) << limit << ": " << result.err;
      EXPECT_EQ(Lines(result.err), 1u) << limit << ": " << result.err;
      for (const auto& [code, written] : ResultFiles(dir_ / "out", used)) {
        EXPECT_TRUE(whole.at(code).starts_with(written) && written != whole.at(code)) << limit << ", " << code;
        EXPECT_TRUE(written.empty() || (written.ends_with("\r\n\r\n") && !written.ends_with("\r\n\r\n\r\n")))
            << limit << ", " << code << ": the last record is cut";
      }
    }
  }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A mapped file cut short at random moments of its scan, on one thread and
// on several, many times over: the process never ends for it, and writes
// whole, correct records of the bytes it read, every one before the cut
// among them, then the summary, as a run that went through does. The empty
// code hits at every offset of the file's runs of zeros, and would hit in
// the zeros that a cut page shows beyond the file's new end, were those
// taken for bytes of the file.
TEST_F(ScanProcessTest, AFileCutShortWhileMappedLeavesWholeCorrectRecords) {
  std::string bytes(std::size_t{24} << 20, '\x55');
  for (std::size_t at = 100; at + 8 <= bytes.size(); at += 4096) bytes.replace(at, 8, std::string(8, '\0'));
  const std::string full = testing::ReferenceHitRecords(bytes, "", 0, "big.bgl");
  const std::size_t recordSize = testing::CodeHitRecord("", "big.bgl", 0x100000).size();
  WriteFile(dir_ / "list.txt", "big.bgl");
  const std::string resultPath = dir_ / ".txt";
  std::mt19937_64 random(8);
  for (int round = 0; round < 40; ++round) {
    WriteFile(dir_ / "big.bgl", bytes);
    ::unlink(resultPath.c_str());
    const std::size_t cut = random() % (bytes.size() + 1);
    const std::size_t recordsFirst = random() % (full.size() / recordSize);
    const std::string threads = std::to_string(1 + round % 3);
    const pid_t child = testing::StartProcess({testing::ProgramPath("vorlane-scan"), "-j", threads, "list.txt", "", "0"},
                                              dir_.path(), Into(STDERR_FILENO, "err.txt"));
    ASSERT_GT(child, 0);
    int status = 0;
    bool running = true;
    for (struct stat written {}; running && (::stat(resultPath.c_str(), &written) != 0 ||
                                             static_cast<std::size_t>(written.st_size) < recordsFirst * recordSize);) {
      running = ::waitpid(child, &status, WNOHANG) == 0;
      if (running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(::truncate((dir_ / "big.bgl").c_str(), static_cast<off_t>(cut)), 0);
    if (running) ::waitpid(child, &status, 0);

    const std::string which = "round " + std::to_string(round) + ", cut at " + std::to_string(cut) + " after " +
                              std::to_string(recordsFirst) + " records, " + threads + " threads";
    const std::string result = ReadFile(resultPath);
    const std::size_t records = Occurrences(result, " at position ");
    const std::string summary = testing::SummaryRecord(static_cast<std::int64_t>(records), "");
    ASSERT_TRUE(WIFEXITED(status)) << which << ": status " << status;
    EXPECT_EQ(WEXITSTATUS(status), records > 0 ? 0 : 1) << which;
    EXPECT_EQ(ReadFile(dir_ / "err.txt"), "") << which;
    ASSERT_TRUE(result.ends_with(summary)) << which;
    const std::string written = result.substr(0, result.size() - summary.size());
    EXPECT_TRUE(full.starts_with(written)) << which;
    EXPECT_GE(written.size(), testing::ReferenceHitRecords(bytes.substr(0, cut), "", 0, "big.bgl").size()) << which;
  }
}

// Starts vorlane-scan in the folder with the signal ignored, as nohup or a
// shell's background job starts a program, and its standard output into a
// pipe whose reading end it returns.
pid_t StartIgnoring(int signal, const std::vector<std::string>& arguments, const std::string& folder, int& output) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::signal(signal, SIG_IGN);
    const std::string program = testing::ProgramPath("vorlane-scan");
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  output = pipeEnds[0];
  return child;
}

// Hanging up the terminal of `nohup vorlane-scan … &`, or Ctrl-C in it, must
// not end the run. The run writes more JSON lines than the pipe holds, so it
// cannot end before the signal comes, however fast it is.
TEST_F(ScanProcessTest, ASignalIgnoredAtTheStartStaysIgnored) {
  std::string dense;
  for (int k = 0; k < 20000; ++k) dense += kEddfShifted;
  WriteFile(dir_ / "dense.bgl", dense);
  WriteFile(dir_ / "list.txt", "dense.bgl");
  const std::string full = testing::ReferenceHitRecords(dense, "EDDF", 0, "dense.bgl") + testing::SummaryRecord(20000, "EDDF");
  const std::string resultPath = dir_ / "EDDF.txt";
  for (const int signal : {SIGHUP, SIGINT}) {
    ::unlink(resultPath.c_str());
    int output = -1;
    const pid_t child = StartIgnoring(signal, {"--json", "list.txt", "EDDF", "0"}, dir_.path(), output);
    ASSERT_GT(child, 0);
    // Once the first record is written, the run is on and its signals are set.
    int status = 0;
    bool running = true;
    for (struct stat written {}; running && (::stat(resultPath.c_str(), &written) != 0 || written.st_size == 0);) {
      running = ::waitpid(child, &status, WNOHANG) == 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(running) << "the run ended before it wrote a record, status " << status;
    ::kill(child, signal);
    char drained[1 << 16];
    while (::read(output, drained, sizeof drained) > 0) {
    }
    ::close(output);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal << ", status " << status;
    EXPECT_EQ(ReadFile(resultPath), full) << "signal " << signal;
  }
}

}  // namespace
}  // namespace vorlane
