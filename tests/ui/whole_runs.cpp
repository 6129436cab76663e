/*
 * Holds the table of whole runs shared by every back end, and plays one row on a driver. The table
 * is built once, from a small example: scenery files of zero bytes with little-endian values
 * planted at offsets, and a CRLF list naming two of them and a missing third. PlayWholeRun writes
 * a row's files under the driver's folder and takes each step with its list path made absolute. It
 * then checks the run context, the current folder, the written and absent files and the last
 * step's progress, and finally paints the main window and compares the screen.
 */
#include "tests/ui/whole_runs.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "tests/support/temp_dir.h"
#include "tests/ui/expected_screens.h"

namespace {

using vorlane::ScreenState;
using vorlane::testing::Exists;
using vorlane::testing::FsPath;
using vorlane::testing::MakeFolder;
using vorlane::testing::ReadFile;
using vorlane::testing::WriteFile;

constexpr std::uint32_t kEddf = 900199;  // the packed ident of EDDF

// Low byte first: 0x01020304 becomes the bytes 04 03 02 01.
std::string LittleEndian(std::uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

// Zero bytes with values planted at offsets.
std::string Scenery(std::size_t size, std::initializer_list<std::pair<std::size_t, std::uint32_t>> plants) {
  std::string bytes(size, '\0');
  // Each plant overwrites four bytes in place as long as offset + 4 stays within the size; a.bgl's
  // two plants end at 20 and 44 of its 64 bytes.
  for (const auto& [offset, value] : plants) bytes.replace(offset, 4, LittleEndian(value));
  return bytes;
}

// A list in a folder of its own naming two scenery files and a missing one:
// a.bgl holds EDDF where a file names it and as a runway's ILS ident, b.bgl
// one above its target, which only a tolerance of 1 or more finds.
const std::vector<std::pair<std::string, std::string>> kExample = {
    {"scenery/", ""},
    {"scenery/a.bgl", Scenery(64, {{16, kEddf * 32}, {40, kEddf}})},
    {"scenery/b.bgl", Scenery(32, {{0, kEddf * 32 + 1}})},
    {"scenery/airports.txt", "a.bgl\r\nb.bgl\r\nnone.bgl"},
};
// Relative to the test's folder, like every step's list path.
constexpr char kExampleList[] = "scenery/airports.txt";

// The example's records.
constexpr char kHitInA[] = "\r\nEDDF found in file a.bgl at position 0x10\r\n\r\n";
// The positions 0x10 and 0x28 are the offsets 16 and 40 planted in a.bgl, and 0x0 is the offset of
// b.bgl's single plant.
constexpr char kIlsHitInA[] = "\r\nILS ID EDDF in Runway-record found in file a.bgl at position 0x28\r\n\r\n";
constexpr char kHitInB[] = "\r\nEDDF found in file b.bgl at position 0x0\r\n\r\n";
// none.bgl is the third line of the list.
constexpr char kNoneMissing[] = "\r\nFile none.bgl in line 3 of list file not found!\r\n";

// The extra files are appended after the example's, so the scenery folder exists before anything
// is written into it.
std::vector<std::pair<std::string, std::string>> ExampleAnd(std::vector<std::pair<std::string, std::string>> more) {
  std::vector<std::pair<std::string, std::string>> files = kExample;
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

std::vector<RunCase> MakeWholeRuns() {
  // Records follow the order of the list and, within a file, the order of positions; the missing
  // file is reported but not counted, so three hits give the count 3.
  const std::string exampleResult = std::string(kHitInA) + kIlsHitInA + kHitInB + kNoneMissing +
                                    "\r\n\r\n3 occurences of EDDF found ...\r\n";
  std::vector<RunCase> runs = {
      {.name = "WritesTheResultFileAndShowsTheResultScreen",
       .files = kExample,
       .steps = {{.list = kExampleList, .code = "EDDF", .tolerance = "1"}},
       .screen = ScreenState::ResultScreen,
       .result = {"airports.txt", "EDDF", ResultWritten("EDDF.txt"), "3"},
       .currentFolder = "scenery",
       .toleranceText = "1",
       .written = {{"scenery/EDDF.txt", exampleResult}},
       // One step per entry, each painted while the run holds the loop.
       .progress = ProgressSeen{3, {1, 2, 3}}},
      {.name = "TakesTheFirstFourCharactersOfTheCodeAndTheFirstOfTheTolerance",
       .files = kExample,
       .steps = {{.list = kExampleList, .code = "eddfx", .tolerance = "12"}},
       .screen = ScreenState::ResultScreen,
       // The code shows in upper case; the file keeps the name it was given.
       .result = {"airports.txt", "EDDF", ResultWritten("eddf.txt"), "3"},
       .currentFolder = "scenery",
       .toleranceText = "1",
       .written = {{"scenery/eddf.txt", exampleResult}}},
      {.name = "TwoRunsInARowShowTheSecondRun",
       .files = ExampleAnd({{"scenery/second.txt", "a.bgl"}}),
       .steps = {{.list = kExampleList, .code = "EDDF", .tolerance = "0"},
                 {.list = "scenery/second.txt", .code = "KJFK", .tolerance = "0"}},
       .screen = ScreenState::ResultScreen,
       .result = {"second.txt", "KJFK", ResultWritten("KJFK.txt"), "1"},
       .currentFolder = "scenery",
       .toleranceText = "0",
       .written = {{"scenery/EDDF.txt", std::string(kHitInA) + kIlsHitInA + kNoneMissing +
                                            "\r\n\r\n2 occurences of EDDF found ...\r\n"},
                   {"scenery/KJFK.txt", "\r\n\r\n0 occurences of KJFK found ...\r\n"}},
       .progress = ProgressSeen{1, {1}}},
      {.name = "ATypedListNameThatDoesNotExistBecomesAnEmptyList",
       .steps = {{.list = "new list.txt", .code = "EDDF", .tolerance = "1"}},
       .screen = ScreenState::ResultScreen,
       .result = {"new list.txt", "EDDF", ResultWritten("EDDF.txt"), "1"},
       .toleranceText = "1",
       .written = {{"new list.txt", ""},
                   {"EDDF.txt",
                    "\r\nFile  in line 1 of list file not found!\r\n\r\n\r\n0 occurences of EDDF found ...\r\n"}}},
      {.name = "AnEmptyCodeIsSearchedForAndNamesTheResultFile",
       .files = {{"list.txt", "1\n2\n3\n4\n5"}},
       .steps = {{.list = "list.txt", .code = "", .tolerance = "1"}},
       .screen = ScreenState::ResultScreen,
       .result = {"list.txt", "", ResultWritten(".txt"), "5"},
       .toleranceText = "1",
       .written = {{".txt",
                    "\r\nFile 1 in line 1 of list file not found!\r\n"
                    "\r\nFile 2 in line 2 of list file not found!\r\n"
                    "\r\nFile 3 in line 3 of list file not found!\r\n"
                    "\r\nFile 4 in line 4 of list file not found!\r\n"
                    "\r\nFile 5 in line 5 of list file not found!\r\n"
                    "\r\n\r\n0 occurences of  found ...\r\n"}},
       .progress = ProgressSeen{5, {1, 2, 3, 4, 5}}},
      {.name = "AResultFileThatCannotBeWrittenIsShownAsNotWritten",
       .files = ExampleAnd({{"scenery/EDDF.txt/", ""}}),
       .steps = {{.list = kExampleList, .code = "EDDF", .tolerance = "1"}},
       .screen = ScreenState::ResultScreen,
       .result = {"airports.txt", "EDDF", "Result could not be written to file <EDDF.txt> in selected directory",
                  "3"},
       .currentFolder = "scenery",
       .toleranceText = "1"},
      {.name = "TheProgressRangeTakesTheFullEntryCount",
       .files = {{"list.txt", std::string(70000, '\n')}},
       .steps = {{.list = "list.txt", .code = "EDDF", .tolerance = "1", .parameterDialog = Leave::CancelButton}},
       .screen = ScreenState::ListMissingScreen,
       .absent = {"EDDF.txt"},
       .progress = ProgressSeen{70001, {}}},
  };

  // Every way out of either dialog that is not OK leads to the list-missing
  // screen and writes nothing.
  const struct {
    const char* name;
    Leave fileDialog;
    Leave parameterDialog;
  } cancels[] = {
      {"CancelInTheFileDialog", Leave::CancelButton, Leave::Ok},
      {"CancelInTheParameterDialog", Leave::Ok, Leave::CancelButton},
      {"EscInTheParameterDialog", Leave::Ok, Leave::EscKey},
      {"TheParameterDialogsCloseBox", Leave::Ok, Leave::CloseBox},
  };
  for (const auto& cancel : cancels) {
    // When the file dialog is left with OK, the program has moved into the list's folder and
    // opened the parameter dialog, with a range of 3 and nothing painted. Otherwise it stays in
    // start and no parameter dialog opens, which ProgressSeen{} stands for with top -1.
    const bool listChosen = cancel.fileDialog == Leave::Ok;
    // The result file is looked for in both folders, since it must appear in neither.
    runs.push_back({.name = cancel.name,
                    .files = kExample,
                    .steps = {{.list = kExampleList,
                               .code = "EDDF",
                               .tolerance = "1",
                               .parameterDialog = cancel.parameterDialog,
                               .fileDialog = cancel.fileDialog}},
                    .screen = ScreenState::ListMissingScreen,
                    .currentFolder = listChosen ? "scenery" : "start",
                    .absent = {"scenery/EDDF.txt", "start/EDDF.txt"},
                    .progress = listChosen ? ProgressSeen{3, {}} : ProgressSeen{}});
  }
  return runs;
}

}  // namespace

// GoogleTest prints a parameter through PrintTo; the row's name stands in for its bytes.
void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

// The name becomes the test's suffix, so each row's name must be unique and, under GoogleTest's
// rules, made only of letters, digits and underscores.
std::string RunCaseName(const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; }

const std::vector<RunCase>& WholeRuns() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<RunCase> runs = MakeWholeRuns();
  return runs;
}

void PlayWholeRun(DesktopDriver& program, const RunCase& run) {
  // A path of the test's folder; the folder itself for the empty path.
  const std::string folder = program.FolderPath();
  // The empty path maps to the folder itself, which is what a row's default currentFolder means.
  const auto in = [&folder](std::string_view path) {
    return path.empty() ? folder : folder + "/" + std::string(path);
  };
  for (const auto& [path, bytes] : run.files) {
    // A path ending in '/' is made as a folder. Order matters: a folder must exist before files go
    // into it, and a row can plant a folder where a file would otherwise be written.
    if (path.ends_with('/')) {
      MakeFolder(in(path.substr(0, path.size() - 1)));
    } else {
      WriteFile(in(path), bytes);
    }
  }
  ProgressSeen progress;
  // The step is copied so that the table keeps its relative path.
  for (StartStep step : run.steps) {
    step.list = in(step.list);
    // Only the last step's progress is kept for the check below.
    progress = program.ChooseStart(step);
  }

  const vorlane::RunContext& context = vorlane::CurrentRun();
  EXPECT_EQ(context.screenState, run.screen);
  EXPECT_EQ(context.toleranceText, run.toleranceText);
  // equivalent compares the folders themselves, so a differently spelled path to the same folder
  // still passes.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), FsPath(in(run.currentFolder))))
      << std::filesystem::current_path();
  for (const auto& [path, bytes] : run.written) {
    // A missing file stops the row here, before ReadFile is asked for it.
    ASSERT_TRUE(Exists(in(path))) << path;
    EXPECT_EQ(ReadFile(in(path)), bytes) << path;
  }
  for (const std::string& path : run.absent) EXPECT_FALSE(Exists(in(path))) << path;
  if (run.progress) {
    // A position painted twice in a row counts once.
    progress.painted.erase(std::unique(progress.painted.begin(), progress.painted.end()), progress.painted.end());
    EXPECT_EQ(progress.top, run.progress->top);
    EXPECT_EQ(progress.painted, run.progress->painted);
  }

  program.PaintMainWindow();
  const CRect client = program.ClientRect();
  // Every screen other than the result screen is checked as the list-missing screen.
  ExpectScreen(program.frame(), program.painted(),
               run.screen == ScreenState::ResultScreen
                   ? ResultScreen(client, run.result.listName, run.result.code, run.result.secondLine,
                                  run.result.files)
                   : ListMissingScreen(client),
               kScreenGrey);
}
