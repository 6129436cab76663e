/*
 * Runs a program as a child process, waits for it, and returns its exit code with what it wrote to
 * standard output and standard error. Each argument is turned into wide text through FsPath and
 * quoted for the C runtime's command-line parser. The child inherits NUL as its input, and two
 * files in a TempDir as its output and error; those files are read back after the child ends.
 */
#include "tests/support/run_process.h"

#include <windows.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace vorlane::testing {
namespace {

// One argument as the C runtime's command-line parser reads it back:
// quoted when it holds blanks or quotes or is empty, with the backslashes
// before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  // An argument with no blank, tab or quote passes bare; an empty argument must still be quoted,
  // or it would vanish from the child's argv.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote: in a\"b the one backslash becomes three, two
    // standing for itself and one escaping the quote; elsewhere, as in C:\x, backslashes stay
    // single.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  // The handle is made inheritable, and CreateProcessW is told to pass inheritable handles on, so
  // the child receives it as a standard handle.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a file for a child's output");
  return file;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder) {
  TempDir capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";
  std::wstring commandLine;
  for (const std::string& argument : argv) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += Quoted(FsPath(argument).wstring());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = Inheritable(FsPath(outPath).wstring(), GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = Inheritable(FsPath(errPath).wstring(), GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  const std::wstring program = FsPath(argv.at(0)).wstring();
  const std::wstring directory = FsPath(folder).wstring();
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, directory.c_str(), &startup, &process);
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  ProcessResult result;
  // When the start fails, the two output files still exist empty from CREATE_ALWAYS, so out and
  // err come back empty.
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) result.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

std::string BesideTests(std::string_view name) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    // When the path is too long, GetModuleFileNameW fills the whole buffer, so a length equal to
    // the size means it was cut short; the buffer then doubles from MAX_PATH (260, then 520, and
    // so on) and the call is repeated.
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) throw std::runtime_error("cannot find the test program");
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(2 * self.size());
  }
  const std::u8string folder = std::filesystem::path(self).parent_path().u8string();
  return std::string(folder.begin(), folder.end()) + "\\" + std::string(name);
}

std::string ProgramPath(std::string_view name) { return BesideTests(std::string(name) + ".exe"); }

}  // namespace vorlane::testing
