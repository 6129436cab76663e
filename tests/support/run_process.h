// Runs a program in a given folder: to its end, capturing what it prints, or
// in the background; and finds the programs built beside the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#if !defined(_WIN32)
#include <sys/types.h>

#include <functional>
#endif

namespace vorlane::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs the program (argv[0], a path) with its standard input empty.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder);

#if !defined(_WIN32)
// inChild runs in the child just before the program starts (to set a limit,
// say).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder,
                         const std::function<void()>& inChild);

// Starts the program with its output discarded and returns its process id
// at once; the caller waits for it. inChild, when given, runs in the child
// just before the program starts (to hand it a pipe as its output, say).
pid_t StartProcess(const std::vector<std::string>& argv, const std::string& folder,
                   const std::function<void()>& inChild = {});
#endif

// The path of a file in the folder of the running test program, where the
// build puts every program and what the tests need of the sources.
std::string BesideTests(std::string_view name);

// The path of a program of the build, by its name without ".exe".
std::string ProgramPath(std::string_view name);

}  // namespace vorlane::testing
