/*
 * Runs a program as a child process on POSIX systems, either waiting for it and capturing what it
 * prints or leaving it running in the background. Both paths go through Spawn, which forks and
 * sets up the child's input, output and working folder before it calls execv. RunProcess sends the
 * output to two files in a fresh temporary folder and reads them back after waitpid; StartProcess
 * discards the output and returns at once. BesideTests finds the build's programs from the running
 * executable's own path.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace vorlane::testing {
namespace {

// Forks; the child takes stdin from /dev/null and its output to the given
// files, enters the folder and runs the program.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder, const std::string& outPath,
            const std::string& errPath, const std::function<void()>& inChild) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // Only the parent gets a positive id and returns here; everything below runs in the child alone.
  if (child > 0) return child;
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int in = ::open("/dev/null", O_RDONLY);
  // A failure while setting up the child ends it with status 127, the same status a failed execv
  // gives. _exit skips the parent's copied stream buffers and destructors.
  if (out < 0 || err < 0 || in < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  // inChild runs after the redirections, so a descriptor it installs over standard output replaces
  // the capture file.
  if (inChild) inChild();
  std::vector<char*> args;
  // execv takes a null-terminated array of char*. It does not search PATH, so argv[0] must be a
  // path.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder) {
  return RunProcess(argv, folder, {});
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder,
                         const std::function<void()>& inChild) {
  // capture lives until the return, so both files are read before the folder is removed.
  TempDir capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";
  const pid_t child = Spawn(argv, folder, outPath, errPath, inChild);
  int status = 0;
  ::waitpid(child, &status, 0);
  ProcessResult result;
  // A child ended by a signal has no exit status, so exitCode is -1 then.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

pid_t StartProcess(const std::vector<std::string>& argv, const std::string& folder,
                   const std::function<void()>& inChild) {
  return Spawn(argv, folder, "/dev/null", "/dev/null", inChild);
}

std::string BesideTests(std::string_view name) {
  std::string self(PATH_MAX, '\0');
  // readlink returns the byte count and writes no terminator, so the string is cut to that length
  // below.
  const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) throw std::runtime_error("cannot find the test program");
  self.resize(static_cast<std::size_t>(length));
  // Keeps everything up to and including the last slash: /b/tests/unit with name tool gives
  // /b/tests/tool.
  return self.substr(0, self.rfind('/') + 1) + std::string(name);
}

std::string ProgramPath(std::string_view name) { return BesideTests(name); }

}  // namespace vorlane::testing
