// vorlane-scan's entry points: the desktop program's run from the command
// line, for one code or many at once, over a list file or a folder.
#include <new>
#include <string>
#include <vector>

#include "base/console.h"
#include "cli/exit_status.h"
#include "cli/scan_command.h"
#include "run/stop_request.h"

#if defined(_WIN32)
#include "base/unicode.h"
#endif

namespace {

int Main(const std::vector<std::string>& arguments) {
  // Before anything opens a file: a closed standard stream would hand its
  // number to the result file, and what is printed would land in it.
  if (!vorlane::OpenMissingStandardStreams()) return vorlane::cli::kExitError;
  // Interrupts reach the token until the process ends.
  static vorlane::StopRequest stop;
  return vorlane::cli::ScanCommand(arguments, stop);
}

// What a lack of memory outside a run ends the program with: a line, if
// printing it finds the memory it may need.
int OutOfMemory() {
  try {
    int ignored = 0;
    vorlane::WriteText(vorlane::StandardStream::Error, "vorlane-scan: error: out of memory\n", ignored);
  } catch (const std::bad_alloc&) {
  }
  return vorlane::cli::kExitError;
}

}  // namespace

// Both entry points catch a lack of memory, so that none ends the process
// without a word.
#if defined(_WIN32)
// Windows hands a program its arguments as UTF-16 through this entry point,
// and as text in the system's code page, which may lack their characters,
// through main.
int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(vorlane::Utf16ToUtf8(std::wstring_view(argv[i])));
    return Main(arguments);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
#else
int main(int argc, char** argv) {
  try {
    return Main(std::vector<std::string>(argv, argv + argc));
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
#endif
