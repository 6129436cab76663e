// The desktop program's whole runs, one table for every back end: the files
// in the test's folder, each "Start" as a person goes through it, and what
// the program must leave behind: the result files, the current folder, the
// run context and the screen. Each back end's tests play every row on their
// own windows (TEST_P over WholeRuns(), calling PlayWholeRun).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "run/run_context.h"
#include "tests/ui/desktop_driver.h"

// The result screen's variable parts (expected_screens.h).
struct ResultLines {
  std::string listName;
  std::string code;
  std::string secondLine;
  std::string files;
};

struct RunCase {
  const char* name;
  // Written into the test's folder before the first step, in order; a path
  // that ends in '/' is a folder.
  std::vector<std::pair<std::string, std::string>> files = {};
  // Each "Start" in turn; a step's list path is relative to the test's folder.
  std::vector<StartStep> steps = {};

  // After the last step:
  vorlane::ScreenState screen = vorlane::ScreenState::StartScreen;
  ResultLines result = {};  // on the result screen
  std::string currentFolder = {};  // relative to the test's folder
  std::string toleranceText = {};  // in the run context
  // Files of the test's folder and their whole content, and files that
  // must not be there.
  std::vector<std::pair<std::string, std::string>> written = {};
  std::vector<std::string> absent = {};
  // The progress bar during the last step, where it matters.
  std::optional<ProgressSeen> progress = {};
};

void PrintTo(const RunCase& run, std::ostream* out);
std::string RunCaseName(const ::testing::TestParamInfo<RunCase>& info);

const std::vector<RunCase>& WholeRuns();

// Writes the files, takes the steps on the program and checks what it left.
void PlayWholeRun(DesktopDriver& program, const RunCase& run);
