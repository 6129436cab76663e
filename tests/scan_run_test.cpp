#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/folders.h"
#include "examples/scenery_records.h"
#include "run/desktop_run.h"
#include "run/list_file.h"
#include "run/path_from.h"
#include "run/result_file.h"
#include "run/run_context.h"
#include "run/scan_run.h"
#include "scan/match_targets.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/reference_scan.h"
#include "tests/support/system_errors.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::FaultPlan;
using testing::MakeFolder;
using testing::MissingRecord;
using testing::ReadFile;
using testing::ReferenceHitRecords;
using testing::ScopedFaults;
using testing::SummaryRecord;
using testing::WriteFile;

// Every run test runs with the entries scanned one after the other in the
// run's own thread, and with several scanned ahead on worker threads.
class ScanRunTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { CurrentRun() = RunContext{}; }

  // What the dialog does: count the list, then run with a progress counter.
  void Run(const std::string& list, const std::string& code, const std::string& tolerance) {
    CurrentRun().listPath = list;
    CurrentRun().fileCount = CountListEntries(list);
    progressCalls_ = 0;
    RunScan(code, tolerance, ParseTolerance(tolerance), [this] { ++progressCalls_; }, GetParam());
  }

  testing::TempDir dir_;
  testing::ScopedChdir here_{dir_.path()};
  int progressCalls_ = 0;
};

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";
const std::string kEddfPlain("\x67\xBC\x0D\x00", 4);

TEST_P(ScanRunTest, WritesEveryEntrysRecordsInListOrderThenTheSummary) {
  MakeFolder("s");
  const std::string a = "abc" + kEddfShifted + kEddfPlain + "\x01";
  const std::string b = kEddfPlain + std::string(100, 'x') + kEddfShifted;
  WriteFile("s/a.bgl", a);
  WriteFile("s/b.bgl", b);
  WriteFile("list.txt", "s/a.bgl\r\nmissing.bgl\r\ns/b.bgl\r\n");
  Run("list.txt", "eddf", "1");

  std::int64_t hitsA = 0, hitsB = 0;
  const std::string recordsA = ReferenceHitRecords(a, "EDDF", 1, "s/a.bgl", &hitsA);
  const std::string recordsB = ReferenceHitRecords(b, "EDDF", 1, "s/b.bgl", &hitsB);
  const std::string expected = recordsA + MissingRecord("missing.bgl", 2) + recordsB + MissingRecord("", 4) +
                               SummaryRecord(hitsA + hitsB, "EDDF");
  EXPECT_EQ(ReadFile("eddf.txt"), expected);
  EXPECT_EQ(hitsA + hitsB, 4);
  const RunContext& run = CurrentRun();
  EXPECT_EQ(run.occurrenceCount, 4);
  EXPECT_EQ(run.code, "EDDF");  // upper case after the run, for the result screen
  EXPECT_EQ(run.resultFileName, "eddf.txt");  // the file keeps the code as typed
  EXPECT_EQ(run.toleranceText, "1");
  EXPECT_TRUE(run.resultComplete);
  EXPECT_EQ(progressCalls_, 4);
}

TEST_P(ScanRunTest, ASecondRunReplacesItsOwnFileOnlyAndCountsItsOwnHits) {
  WriteFile("a.bgl", kEddfShifted);
  WriteFile("list.txt", "a.bgl");
  Run("list.txt", "EDDF", "0");
  Run("list.txt", "EDDF", "0");
  const std::string eddf = ReadFile("EDDF.txt");
  EXPECT_EQ(eddf, ReferenceHitRecords(kEddfShifted, "EDDF", 0, "a.bgl") + SummaryRecord(1, "EDDF"));
  Run("list.txt", "KPDX", "0");
  EXPECT_EQ(ReadFile("KPDX.txt"), SummaryRecord(0, "KPDX"));
  EXPECT_EQ(CurrentRun().occurrenceCount, 0);
  EXPECT_EQ(ReadFile("EDDF.txt"), eddf);
}

TEST_P(ScanRunTest, ListsWithoutFilesGiveOnlyRecordsOfTheirKind) {
  WriteFile("list.txt", "x.bgl\ny.bgl");
  Run("list.txt", "ZZZZ", "1");
  EXPECT_EQ(ReadFile("ZZZZ.txt"), MissingRecord("x.bgl", 1) + MissingRecord("y.bgl", 2) + SummaryRecord(0, "ZZZZ"));

  Run("absent.txt", "ZZZZ", "1");  // created empty: one empty entry
  EXPECT_EQ(ReadFile("ZZZZ.txt"), MissingRecord("", 1) + SummaryRecord(0, "ZZZZ"));

  CurrentRun().fileCount = 0;  // a list that could not be read
  RunScan("ZZZZ", "1", 1, nullptr, GetParam());
  EXPECT_EQ(ReadFile("ZZZZ.txt"), SummaryRecord(0, "ZZZZ"));
}

TEST_P(ScanRunTest, ACodeWithSlashesStaysInTheCurrentFolder) {
  WriteFile("list.txt", "");
  Run("list.txt", "../X", "1");
  EXPECT_EQ(ReadFile(".._X.txt"), MissingRecord("", 1) + SummaryRecord(0, "../X"));
  EXPECT_FALSE(testing::Exists("../X.txt"));
}

TEST_P(ScanRunTest, AResultFileThatCannotBeWrittenLeavesEveryFileUnread) {
  WriteFile("a.bgl", kEddfShifted);
  WriteFile("list.txt", "a.bgl");
  MakeFolder("EDDF.txt");
  {
    FaultPlan watch;
    watch.path = "a.bgl";
    const ScopedFaults faults(watch);
    Run("list.txt", "EDDF", "1");
    EXPECT_EQ(faults.opens(), 0);
  }
  EXPECT_FALSE(CurrentRun().resultComplete);
  EXPECT_EQ(CurrentRun().resultError.problem, FileProblem::IsFolder);
  EXPECT_EQ(CurrentRun().fileCount, 1);  // counted all the same, for the result screen
  EXPECT_EQ(progressCalls_, 0);

  ASSERT_TRUE(std::filesystem::remove("EDDF.txt"));
  Run("list.txt", "EDDF", "1");
  EXPECT_TRUE(CurrentRun().resultComplete);  // each run judges its own writes
}

// A list named after the code it is meant for is a natural name; the run
// must not empty it to make room for its result.
TEST_P(ScanRunTest, TheListFileIsNeverTakenForTheResultFile) {
  WriteFile("a.bgl", kEddfShifted);
  WriteFile("list.txt", "a.bgl");
  std::filesystem::create_hard_link("list.txt", "KPDX.txt");
  WriteFile("EDDF.txt", "a.bgl");
  const struct {
    const char* list;
    const char* code;
  } cases[] = {{"EDDF.txt", "EDDF"}, {"list.txt", "KPDX"}};
  for (const auto& c : cases) {
    FaultPlan watch;
    watch.path = "a.bgl";
    const ScopedFaults faults(watch);
    Run(c.list, c.code, "1");
    EXPECT_EQ(ReadFile(c.list), "a.bgl") << c.list;
    EXPECT_FALSE(CurrentRun().resultComplete) << c.list;
    EXPECT_EQ(CurrentRun().resultError.problem, FileProblem::IsListFile) << c.list;
    EXPECT_EQ(faults.opens(), 0) << c.list;
  }
}

// Sends this process's standard output into a file while it lives, as
// `vorlane > EDDF.txt` would.
class OutputInto {
 public:
  explicit OutputInto(const std::string& path) {
#if defined(_WIN32)
    previous_ = GetStdHandle(STD_OUTPUT_HANDLE);
    file_ = CreateFileW(testing::FsPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    SetStdHandle(STD_OUTPUT_HANDLE, file_);
#else
    std::fflush(stdout);
    previous_ = ::dup(STDOUT_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
#endif
  }
  ~OutputInto() {
#if defined(_WIN32)
    SetStdHandle(STD_OUTPUT_HANDLE, previous_);
    CloseHandle(file_);
#else
    ::dup2(previous_, STDOUT_FILENO);
    ::close(previous_);
#endif
  }
  OutputInto(const OutputInto&) = delete;
  OutputInto& operator=(const OutputInto&) = delete;

 private:
#if defined(_WIN32)
  HANDLE previous_;
  HANDLE file_;
#else
  int previous_;
#endif
};

// A result file that another name reaches (a scenery file linked under the
// result's name), or into which the program's output goes, is not the
// run's own: it is neither emptied nor written, and nothing is read.
TEST_P(ScanRunTest, AResultFileThatIsNotTheRunsOwnIsLeftAlone) {
  WriteFile("a.bgl", kEddfShifted);
  WriteFile("list.txt", "a.bgl");
  std::filesystem::create_hard_link("a.bgl", "EDDF.txt");
  WriteFile("KPDX.txt", "printed");
  const struct {
    const char* code;
    const char* content;
    FileProblem problem;
  } cases[] = {{"EDDF", kEddfShifted.c_str(), FileProblem::HasOtherNames}, {"KPDX", "printed", FileProblem::IsOutput}};
  for (const auto& c : cases) {
    FaultPlan watch;
    watch.path = "a.bgl";
    int opens = 0;
    {
      const ScopedFaults faults(watch);
      const OutputInto output("KPDX.txt");
      Run("list.txt", c.code, "1");
      opens = faults.opens();
    }
    EXPECT_EQ(ReadFile(std::string(c.code) + ".txt"), c.content) << c.code;
    EXPECT_FALSE(CurrentRun().resultComplete) << c.code;
    EXPECT_EQ(CurrentRun().resultError.problem, c.problem) << c.code;
    EXPECT_EQ(opens, 0) << c.code;
  }
}

TEST_P(ScanRunTest, ARunFindingItsResultFileInUseLeavesItAlone) {
  WriteFile("list.txt", "a.bgl");
  const ResultFile other = ResultFile::Create("EDDF.txt", std::nullopt);
  ASSERT_TRUE(other.ok());
  WriteFile("EDDF.txt", "the other run's records");
  Run("list.txt", "EDDF", "1");
  EXPECT_FALSE(CurrentRun().resultComplete);
  EXPECT_EQ(CurrentRun().resultError.problem, FileProblem::Locked);
  EXPECT_EQ(ReadFile("EDDF.txt"), "the other run's records");
}

// The folder's name holds EDDF's shifted target, so every record that names
// a file in it holds a hit of its own. Windows names hold no control
// character, and the top byte of every target is one, so there no record
// holds a hit.
#if defined(_WIN32)
const std::string kHitFolder = "d";
constexpr std::int64_t kHitsInARecord = 0;
#else
const std::string kHitFolder = "d" + kEddfShifted;
constexpr std::int64_t kHitsInARecord = 1;
#endif

TEST_P(ScanRunTest, TheResultFileAsAnEntryIsReadUpToWhereItEndedWhenItsTurnCame) {
  MakeFolder(kHitFolder);
  const std::string hitFile = kHitFolder + "/a.bgl";
  WriteFile(hitFile, kEddfShifted + kEddfPlain);
  WriteFile("list.txt", hitFile + "\nEDDF.txt\n" + hitFile);
  Run("list.txt", "EDDF", "0");
  const std::string first = ReferenceHitRecords(kEddfShifted + kEddfPlain, "EDDF", 0, hitFile);
  std::int64_t selfHits = 0;
  const std::string self = ReferenceHitRecords(first, "EDDF", 0, "EDDF.txt", &selfHits);
  EXPECT_EQ(selfHits, 2 * kHitsInARecord);
  EXPECT_EQ(ReadFile("EDDF.txt"), first + self + first + SummaryRecord(4 + selfHits, "EDDF"));
}

TEST_P(ScanRunTest, LinesAddedAfterCountingAreNotScanned) {
  WriteFile("list.txt", "a.bgl");
  CurrentRun().listPath = "list.txt";
  CurrentRun().fileCount = CountListEntries("list.txt");
  WriteFile("list.txt", "a.bgl\nb.bgl\nc.bgl");
  RunScan("A", "1", 1, nullptr, GetParam());
  EXPECT_EQ(ReadFile("A.txt"), MissingRecord("a.bgl", 1) + SummaryRecord(0, "A"));
}

// The longest run of whole records from the start that fits into budget bytes.
std::string WholeRecordsWithin(const std::vector<std::string>& records, std::size_t budget) {
  std::string kept;
  for (const std::string& record : records) {
    if (kept.size() + record.size() > budget) break;
    kept += record;
  }
  return kept;
}

TEST_P(ScanRunTest, AFailedWriteKeepsTheWholeRecordsBeforeItAndTheRunStopsThere) {
  WriteFile("hit.bgl", kEddfShifted);
  WriteFile("list.txt", "hit.bgl\nmissing.bgl\nhit.bgl\nhit.bgl");
  const std::string hit = ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl");
  const std::vector<std::string> records = {hit, MissingRecord("missing.bgl", 2), hit, hit, SummaryRecord(3, "EDDF")};
  const std::size_t total = std::accumulate(records.begin(), records.end(), std::string()).size();
  const std::size_t firstTwo = records[0].size() + records[1].size();
  const struct {
    std::size_t budget;
    int entriesReached;  // the entries whose records the run went to write
  } cases[] = {{0, 1}, {1, 1}, {records[0].size(), 2}, {firstTwo + 1, 3}, {total - 1, 4}};
  for (const auto& c : cases) {
    FaultPlan plan;
    plan.path = "EDDF.txt";
    plan.writeBudget = c.budget;
    const ScopedFaults faults(plan);
    Run("list.txt", "EDDF", "0");
    EXPECT_EQ(ReadFile("EDDF.txt"), WholeRecordsWithin(records, c.budget)) << "budget " << c.budget;
    EXPECT_FALSE(CurrentRun().resultComplete) << c.budget;
    EXPECT_EQ(Describe(CurrentRun().resultError), "no space left on device");
    EXPECT_EQ(progressCalls_, c.entriesReached) << c.budget;
  }
  FaultPlan enough;
  enough.path = "EDDF.txt";
  enough.writeBudget = total;
  const ScopedFaults faults(enough);
  Run("list.txt", "EDDF", "0");
  EXPECT_EQ(ReadFile("EDDF.txt"), WholeRecordsWithin(records, total));
  EXPECT_TRUE(CurrentRun().resultComplete);
}

TEST_P(ScanRunTest, AnOpenThatFailsIsReportedAndNothingAfterItIsWritten) {
  WriteFile("hit.bgl", kEddfShifted);
  WriteFile("list.txt", "hit.bgl\nhit.bgl\nhit.bgl");
  const std::string hit = ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl");
  const std::string whole = hit + hit + hit + SummaryRecord(3, "EDDF");
  constexpr int kEvery = 1000;  // every open from the failing one on
  const struct {
    const char* path;
    int failingOpen;
    int failingOpens;
    int error;
    std::string written;
    bool complete;
    int entriesReached;
  } cases[] = {
      // A scenery file that cannot be opened is a missing file; the run is whole.
      {"hit.bgl", 2, 1, testing::kReadError, hit + MissingRecord("hit.bgl", 2) + hit + SummaryRecord(2, "EDDF"), true, 3},
      // The result file is opened once, for the whole run: when that fails,
      // the old file stays as it was.
      {"EDDF.txt", 1, 1, testing::kReadError, "an earlier run's result", false, 0},
      // Opens of the list: 1 counts it, 2 to 4 fetch the entries.
      {"list.txt", 3, 1, testing::kReadError, hit, false, 1},
      // A file, or the list, that finds no descriptor free is no missing
      // file: it is opened again once the files before it are closed...
      {"hit.bgl", 2, 1, testing::kTooManyFilesError, whole, true, 3},
      {"list.txt", 3, 1, testing::kTooManyFilesError, whole, true, 3},
      // ... and only when none is free with every other file closed does
      // the run end there.
      {"hit.bgl", 2, kEvery, testing::kTooManyFilesError, hit, false, 1},
      {"list.txt", 3, kEvery, testing::kTooManyFilesError, hit, false, 1},
  };
  for (const auto& c : cases) {
    WriteFile("EDDF.txt", "an earlier run's result");
    FaultPlan plan;
    plan.path = c.path;
    plan.failingOpen = c.failingOpen;
    plan.failingOpens = c.failingOpens;
    plan.openError = c.error;
    const ScopedFaults faults(plan);
    Run("list.txt", "EDDF", "0");
    const std::string which = std::string(c.path) + " open " + std::to_string(c.failingOpen) + ", error " +
                              std::to_string(c.error) + " " + std::to_string(c.failingOpens) + " times";
    EXPECT_EQ(ReadFile("EDDF.txt"), c.written) << which;
    EXPECT_EQ(CurrentRun().resultComplete, c.complete) << which;
    EXPECT_EQ(progressCalls_, c.entriesReached) << which;
  }
}

TEST_P(ScanRunTest, AListThatCannotBeReadToTheEndLeavesTheResultIncomplete) {
  WriteFile("hit.bgl", kEddfShifted);
  WriteFile("list.txt", "hit.bgl\nhit.bgl\nhit.bgl");
  CurrentRun().listPath = "list.txt";
  CurrentRun().fileCount = CountListEntries("list.txt");
  FaultPlan plan;
  plan.path = "list.txt";
  plan.readFailsAt = 10;  // inside the second entry
  const ScopedFaults faults(plan);
  RunScan("EDDF", "0", 0, nullptr, GetParam());
  EXPECT_EQ(ReadFile("EDDF.txt"), ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl"));
  EXPECT_FALSE(CurrentRun().resultComplete);
}

// The run never makes the list: one removed in its course ends the run,
// which is incomplete, instead of turning the rest into missing files.
TEST_P(ScanRunTest, AListRemovedDuringTheRunIsNotMadeAgain) {
  WriteFile("hit.bgl", kEddfShifted);
  WriteFile("list.txt", "hit.bgl\nhit.bgl\nhit.bgl");
  {
    int opens = 0;
    FaultPlan plan;
    plan.path = "list.txt";
    // Open 1 counts the entries, open 2 fetches the first one.
    plan.beforeOpen = [&opens] {
      if (++opens == 3) std::filesystem::remove("list.txt");
    };
    const ScopedFaults faults(plan);
    Run("list.txt", "EDDF", "0");
  }
  EXPECT_EQ(ReadFile("EDDF.txt"), ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl"));
  EXPECT_FALSE(CurrentRun().resultComplete);
  EXPECT_TRUE(CurrentRun().listFailed);
  EXPECT_FALSE(testing::Exists("list.txt"));
}

TEST_P(ScanRunTest, ProgressComesJustBeforeEachEntrysRecords) {
  WriteFile("hit.bgl", kEddfShifted + kEddfPlain);
  WriteFile("list.txt", "hit.bgl\nmissing.bgl\nhit.bgl\nhit.bgl");
  const std::string hit = ReferenceHitRecords(kEddfShifted + kEddfPlain, "EDDF", 0, "hit.bgl");
  const std::size_t entrySizes[] = {hit.size(), MissingRecord("missing.bgl", 2).size(), hit.size(), hit.size()};
  std::vector<std::size_t> writtenAtProgress;
  CurrentRun().listPath = "list.txt";
  CurrentRun().fileCount = CountListEntries("list.txt");
  RunScan("EDDF", "0", 0, [&] { writtenAtProgress.push_back(ReadFile("EDDF.txt").size()); }, GetParam());
  std::vector<std::size_t> before(1, 0);  // the records of the entries before each
  for (const std::size_t size : entrySizes) before.push_back(before.back() + size);
  before.pop_back();
  EXPECT_EQ(writtenAtProgress, before);
}

TEST_P(ScanRunTest, AProgressThatThrowsEndsTheRunWithWorkersStillScanning) {
  std::string dense;
  for (int k = 0; k < 50000; ++k) dense += kEddfShifted;  // far more records than a buffer holds
  WriteFile("dense.bgl", dense);
  WriteFile("list.txt", "dense.bgl\ndense.bgl\ndense.bgl\ndense.bgl\ndense.bgl");
  CurrentRun().listPath = "list.txt";
  CurrentRun().fileCount = CountListEntries("list.txt");
  int calls = 0;
  const auto throwOnSecond = [&] {
    if (++calls == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(RunScan("EDDF", "0", 0, throwOnSecond, GetParam()), std::runtime_error);
  EXPECT_EQ(ReadFile("EDDF.txt"), ReferenceHitRecords(dense, "EDDF", 0, "dense.bgl"));
}

TEST_P(ScanRunTest, ARunAskedToStopEndsAfterTheRecordItIsWriting) {
  std::string dense;
  for (int k = 0; k < 100000; ++k) dense += kEddfShifted;  // two read blocks
  WriteFile("dense.bgl", dense);
  WriteFile("hit.bgl", kEddfShifted);
  WriteFile("list.txt", "hit.bgl\nhit.bgl\ndense.bgl\nhit.bgl");
  const std::string hit = ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl");
  const std::string full = hit + hit + ReferenceHitRecords(dense, "EDDF", 0, "dense.bgl") + hit;
  // Asked before an entry's records: they are not written.
  CurrentRun().listPath = "list.txt";
  CurrentRun().fileCount = CountListEntries("list.txt");
  int calls = 0;
  RunScan("EDDF", "0", 0, [&] { if (++calls == 2) CurrentRun().stop.Request(SIGTERM); }, GetParam());
  EXPECT_EQ(ReadFile("EDDF.txt"), hit);
  EXPECT_FALSE(CurrentRun().resultComplete);
  EXPECT_EQ(CurrentRun().stop.signal(), SIGTERM);
  EXPECT_EQ(calls, 2);

  // Asked while a file is being read: the records up to then stay, whole.
  {
    FaultPlan plan;
    plan.path = "dense.bgl";
    plan.onRead = [](std::uint64_t offset) {
      if (offset > 0) CurrentRun().stop.Request(SIGINT);
    };
    const ScopedFaults faults(plan);
    RunScan("EDDF", "0", 0, nullptr, GetParam());
  }
  const std::string written = ReadFile("EDDF.txt");
  EXPECT_TRUE(full.compare(0, written.size(), written) == 0) << written.size() << " bytes written";
  // A hit record ends in an empty line; the next one begins with a line end.
  EXPECT_TRUE(written.ends_with("\r\n\r\n") && !written.ends_with("\r\n\r\n\r\n")) << "the last record is cut";
  EXPECT_LT(written.size(), full.size());
  EXPECT_EQ(CurrentRun().stop.signal(), SIGINT);

  // A request while no run is in progress is not the next run's.
  EXPECT_FALSE(CurrentRun().stop.Request(SIGINT));
  RunScan("EDDF", "0", 0, nullptr, GetParam());
  EXPECT_TRUE(CurrentRun().resultComplete);
}

INSTANTIATE_TEST_SUITE_P(Threads, ScanRunTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// Tells as text what a run hands it, and takes no more after `taken` hits.
class TellingSink final : public RunSink {
 public:
  explicit TellingSink(std::int64_t taken = -1) : left_(taken) {}
  bool Begin(const EntryStart& entry) override {
    told += "[" + entry.path + (entry.file ? " " + std::to_string(entry.size) : "") + "]";
    return true;
  }
  bool Missing() override {
    told += " missing";
    return true;
  }
  bool Take(const Hit& hit) override {
    told += " " + std::to_string(hit.code) + "@" + std::to_string(hit.position);
    return --left_ != 0;
  }
  bool EntryEnds() override {
    told += ";";
    return true;
  }

  std::string told;

 private:
  std::int64_t left_;
};

// The result file failing takes nothing from the other sinks: they get
// every entry, and the run reads on for them; once the last sink that keeps
// the run going has refused, no further file is read.
TEST_P(ScanRunTest, SinksTakeEveryEntryWhateverTheResultFileTakes) {
  WriteFile("a.bgl", "xx" + kEddfShifted);
  WriteFile("list.txt", "a.bgl\nmissing.bgl\na.bgl");
  const std::string everything = "[a.bgl 6] 0@2;[missing.bgl] missing;[a.bgl 6] 0@2;";
  RunRequest request;
  request.codes = {"EDDF"};
  request.tolerance = 1;
  request.scan.threads = GetParam();
  FaultPlan plan;
  plan.path = "EDDF.txt";
  plan.writeBudget = 0;
  {
    const ScopedFaults faults(plan);
    TellingSink sink;
    ListEntries entries("list.txt", 3);
    StopRequest stop;
    const RunOutcome outcome = ScanEntries(entries, request, stop, {&sink});
    EXPECT_EQ(sink.told, everything);
    EXPECT_EQ(outcome.codes[0].found, 2);
    EXPECT_EQ(outcome.codes[0].occurrences, 1);  // formed; it failed
    EXPECT_FALSE(outcome.codes[0].complete);
    EXPECT_EQ(outcome.entries, 3);
  }
  EXPECT_EQ(ReadFile("EDDF.txt"), "");
  {
    const ScopedFaults faults(plan);
    TellingSink oneHit(1);
    ListEntries entries("list.txt", 3);
    StopRequest stop;
    const RunOutcome outcome = ScanEntries(entries, request, stop, {&oneHit});
    EXPECT_EQ(oneHit.told, "[a.bgl 6] 0@2");
    EXPECT_EQ(outcome.entries, 1);
  }

  // The result file takes everything while a sink has refused.
  TellingSink oneHit(1);
  ListEntries entries("list.txt", 3);
  StopRequest stop;
  EXPECT_TRUE(ScanEntries(entries, request, stop, {&oneHit}).codes[0].complete);
  EXPECT_EQ(oneHit.told, "[a.bgl 6] 0@2");
  EXPECT_EQ(ReadFile("EDDF.txt"), ReferenceHitRecords("xx" + kEddfShifted, "EDDF", 1, "a.bgl") +
                                      MissingRecord("missing.bgl", 2) +
                                      ReferenceHitRecords("xx" + kEddfShifted, "EDDF", 1, "a.bgl") + SummaryRecord(2, "EDDF"));
}

// A run reads nothing of the current folder: a list's relative entries lead
// from the list's folder, its absolute ones as they are, and the records show
// each as the list holds it.
TEST(ScanRunRequest, EntriesLeadFromTheListsFolderWhateverTheCurrentFolder) {
  testing::TempDir dir;
  MakeFolder(dir / "lists");
  MakeFolder(dir / "s");
  MakeFolder(dir / "elsewhere");
  WriteFile(dir / "lists/a.bgl", kEddfShifted);
  WriteFile(dir / "s/b.bgl", "x" + kEddfShifted);
  const std::string absolute = PathInFolder(PathInFolder(dir.path(), "s"), "b.bgl");
  WriteFile(dir / "lists/list.txt", "a.bgl\n../s/b.bgl\n" + absolute + "\nb.bgl");
  WriteFile(dir / "elsewhere/a.bgl", "");  // what the entry would name from the current folder
  const testing::ScopedChdir here(dir / "elsewhere");
  RunRequest request;
  request.list = PathInFolder(PathInFolder(dir.path(), "lists"), "list.txt");
  request.outputFolder = PathInFolder(dir.path(), "s");
  request.codes = {"EDDF"};
  request.tolerance = 0;
  ListEntries entries(request.list, 4);
  StopRequest stop;
  EXPECT_TRUE(ScanEntries(entries, request, stop).codes[0].complete);
  EXPECT_EQ(ReadFile(dir / "s/EDDF.txt"), ReferenceHitRecords(kEddfShifted, "EDDF", 0, "a.bgl") +
                                              ReferenceHitRecords("x" + kEddfShifted, "EDDF", 0, "../s/b.bgl") +
                                              ReferenceHitRecords("x" + kEddfShifted, "EDDF", 0, absolute) +
                                              MissingRecord("b.bgl", 4) + SummaryRecord(3, "EDDF"));
}

TEST(ScanRunRequest, PathsFromAFolderAreReadAsTheSystemReadsThemFromThere) {
  const struct {
    const char* folder;
    const char* path;
    const char* leads;
  } cases[] = {
      {"/", "a.bgl", "/a.bgl"},
      {"/lists", "", ""},
#if defined(_WIN32)
      {"/lists", "a.bgl", "/lists\\a.bgl"},
      {"/lists", "..\\s\\a.bgl", "/lists\\..\\s\\a.bgl"},
      {"lists", "a.bgl", "lists\\a.bgl"},
      {"C:\\lists", "a.bgl", "C:\\lists\\a.bgl"},
      {"C:\\lists", "D:\\s\\a.bgl", "D:\\s\\a.bgl"},
      {"C:\\lists", "\\\\server\\share\\a.bgl", "\\\\server\\share\\a.bgl"},
      {"C:\\lists", "\\s\\a.bgl", "C:\\s\\a.bgl"},
      {"\\\\server\\share\\lists", "\\s\\a.bgl", "\\\\server\\share\\s\\a.bgl"},
      {"C:\\lists", "c:a.bgl", "C:\\lists\\a.bgl"},
      {"C:\\lists", "D:a.bgl", "D:a.bgl"},
#else
      {"/lists", "a.bgl", "/lists/a.bgl"},
      {"/lists", "../s/a.bgl", "/lists/../s/a.bgl"},
      {"lists", "a.bgl", "lists/a.bgl"},
      {"/lists", "/s/a.bgl", "/s/a.bgl"},
      {"/lists", "\\s\\a.bgl", "/lists/\\s\\a.bgl"},
      {"/lists", "C:a.bgl", "/lists/C:a.bgl"},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(PathFrom(c.folder, c.path), c.leads) << c.folder << " " << c.path;
}

// Keeps every hit a run hands it, by entry.
class HitsByEntry final : public RunSink {
 public:
  bool Begin(const EntryStart&) override {
    hits.emplace_back();
    return true;
  }
  bool Missing() override { return true; }
  bool Take(const Hit& hit) override {
    hits.back().push_back(hit);
    return true;
  }

  std::vector<std::vector<Hit>> hits;
};

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The ident and airport searches hand every code exactly the hits of the
// plain reference, on random bytes dense with values of every code's ranges
// and their neighbours and on structured scenery, for sets of codes whose
// idents differ by one (so that their ranges touch), on one thread and on
// several, in stretches; and they write no result file.
TEST(ScanRunModes, EveryCodeGetsTheHitsOfThePlainReference) {
  testing::TempDir dir;
  const testing::ScopedChdir here(dir.path());
  std::mt19937_64 random(19);
  const std::string structured[] = {
      Bytes(examples::Lay(examples::AirportSections({.ident = "EDDF", .region = "ED", .runways = {{"EDDF", "EDDG"}},
                                                      .deleteCells = 3}))
                .bytes),
      Bytes(examples::Lay(examples::NavaidSections({{.ident = "DF41", .tag = 6, .region = "ED", .airport = "EDDF"},
                                                     {.ident = "EDDG", .tag = 5, .region = "ED", .airport = "EDDE"}}))
                .bytes),
  };
  for (int round = 0; round < 8; ++round) {
    // EDDE, EDDF and EDDG pack to neighbouring idents; the rest are random.
    std::vector<std::string> codes = {"EDDF"};
    if (round % 2 == 1) codes.insert(codes.end(), {"EDDG", "EDDE"});
    while (codes.size() < 1 + static_cast<std::size_t>(round)) {
      std::string code;
      for (int k = 0; k < 4; ++k) code += static_cast<char>('A' + random() % 26);
      codes.push_back(code);
    }
    std::vector<std::string> files(structured, structured + 2);
    for (int k = 0; k < 3; ++k) {
      std::string bytes(1000 + random() % 300000, '\0');
      for (char& c : bytes) c = static_cast<char>(random() % 4 ? random() : 0);
      for (int p = 0; p < 300; ++p) {
        const std::uint32_t ident = testing::ReferencePack(codes[random() % codes.size()]);
        const std::uint32_t around[] = {ident * 32 + static_cast<std::uint32_t>(random() % 32), ident * 32 - 1,
                                      ident * 32 + 32, ident, ident + 1,
                                      ident * 2048 + static_cast<std::uint32_t>(random() % 2048), ident * 2048 - 1,
                                      ident * 2048 + 2048};
        std::uint32_t value = around[random() % std::size(around)];
        const std::size_t at = random() % (bytes.size() - 3);
        for (int i = 0; i < 4; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value);
      }
      files.push_back(bytes);
    }
    std::string list;
    for (std::size_t k = 0; k < files.size(); ++k) {
      WriteFile(std::to_string(k) + ".bgl", files[k]);
      list += std::to_string(k) + ".bgl\n";
    }
    WriteFile("list.txt", list + "missing.bgl");
    for (const MatchMode mode : {MatchMode::Ident, MatchMode::Airport}) {
      RunRequest request;
      request.list = "list.txt";
      request.codes = codes;
      request.mode = mode;
      request.tolerance = 9;  // counts in the tolerance mode only
      request.scan = {1 + round % 3, &DefaultKernel(), std::uint64_t{64} << 10};
      HitsByEntry sink;
      ListEntries entries("list.txt", CountListEntries("list.txt"));
      StopRequest stop;
      const RunOutcome outcome = ScanEntries(entries, request, stop, {&sink});
      ASSERT_EQ(sink.hits.size(), files.size() + 1);
      std::vector<std::int64_t> found(codes.size());
      for (std::size_t k = 0; k < files.size(); ++k) {
        const std::vector<Hit> expected = testing::ReferenceHits(files[k], codes, mode, 0);
        EXPECT_EQ(sink.hits[k], expected) << "round " << round << ", file " << k << ", mode " << static_cast<int>(mode);
        for (const Hit& hit : expected) ++found[hit.code];
      }
      EXPECT_TRUE(outcome.wentThrough);
      for (std::size_t c = 0; c < codes.size(); ++c) {
        EXPECT_EQ(outcome.codes[c].found, found[c]);
        EXPECT_FALSE(testing::Exists(codes[c] + ".txt"));
      }
    }
  }
}

// A list of every kind of entry, among them files so dense with hits that
// their records fill the buffer between scanning and writing many times over,
// one after the other so that one is scanned ahead while another is written,
// a large file dense with hits in its middle, and the result file itself,
// whose records name files in a folder whose name holds a hit.
TEST(ScanRunThreads, EveryThreadCountWritesTheFileOfTheSequentialRun) {
  testing::TempDir dir;
  testing::ScopedChdir here(dir.path());
  MakeFolder("folder.bgl");
  std::mt19937_64 random(4);
  std::string list, expected;
  std::int64_t hits = 0;
  MakeFolder(kHitFolder);
  for (int k = 0; k < 48; ++k) {
    if (k == 20) {  // a large file, cut into stretches, dense with hits in its middle
      std::string bytes(3 << 20, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      for (std::size_t at = 1 << 20; at < (3 << 20) / 2; at += 4) bytes.replace(at, 4, kEddfShifted);
      WriteFile("large.bgl", bytes);
      list += "large.bgl\n";
      std::int64_t fileHits = 0;
      expected += ReferenceHitRecords(bytes, "EDDF", 9, "large.bgl", &fileHits);
      hits += fileHits;
      continue;
    }
    if (k == 25) {  // the result file itself, holding the records of the entries before it
      list += "EDDF.txt\n";
      std::int64_t selfHits = 0;
      expected += ReferenceHitRecords(expected, "EDDF", 9, "EDDF.txt", &selfHits);
      hits += selfHits;
      continue;
    }
    const std::string name = (k % 4 == 0 ? kHitFolder + "/" : "") + std::to_string(k) + ".bgl";
    std::string bytes;
    switch (k % 6) {
      case 0:
      case 1:
        bytes.resize(random() % (600 << 10));
        for (char& c : bytes) c = static_cast<char>(random());
        for (std::size_t at = random() % 5000; at + 4 <= bytes.size(); at += 1 + random() % 20000) {
          bytes.replace(at, 4, random() % 2 ? kEddfShifted : kEddfPlain);
        }
        break;
      case 2:
      case 3:
        for (int n = 0; n < 4000 * (k % 6); ++n) bytes += random() % 3 ? kEddfShifted : kEddfPlain;
        break;
      case 4:
        bytes.assign(random() % 4, 'x');  // no dword
        break;
      default: {
        const std::string notAFile = k % 12 == 5 ? "folder.bgl" : "missing.bgl";
        list += notAFile;
        list += '\n';
        expected += MissingRecord(notAFile, k + 1);
        continue;
      }
    }
    WriteFile(name, bytes);
    list += name + "\n";
    std::int64_t fileHits = 0;
    expected += ReferenceHitRecords(bytes, "EDDF", 9, name, &fileHits);
    hits += fileHits;
  }
  WriteFile("list.txt", list);
  expected += MissingRecord("", 49) + SummaryRecord(hits, "EDDF");

  for (const int threads : {1, 2, 3, 8}) {
    CurrentRun() = RunContext{};
    CurrentRun().listPath = "list.txt";
    CurrentRun().fileCount = CountListEntries("list.txt");
    RunScan("EDDF", "9", 9, nullptr, threads);
    EXPECT_EQ(ReadFile("EDDF.txt"), expected) << threads << " threads";
    EXPECT_EQ(CurrentRun().occurrenceCount, hits) << threads << " threads";
    EXPECT_TRUE(CurrentRun().resultComplete) << threads << " threads";

    // The same with stretches of one read block, so that the large file is
    // searched by every thread at once.
    ListEntries entries("list.txt", CountListEntries("list.txt"));
    RunRequest request;
    request.codes = {"EDDF"};
    request.tolerance = 9;
    request.scan = {threads, &DefaultKernel(), std::uint64_t{256} << 10};
    StopRequest stop;
    EXPECT_TRUE(ScanEntries(entries, request, stop).codes.front().complete);
    EXPECT_EQ(ReadFile("EDDF.txt"), expected) << threads << " threads, stretches of a block";
  }
}

}  // namespace
}  // namespace vorlane
