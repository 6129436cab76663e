#include "base/console.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "base/unicode.h"

namespace vorlane {
namespace {

// Writes and console writes go in pieces that a DWORD counts with room.
constexpr std::size_t kMaxPiece = std::size_t{1} << 20;

HANDLE HandleOf(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Whether the handle names an open object: a handle value that was never
// given out, or was closed, may be given to a file the program opens later.
bool NamesSomething(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = Utf8ToUtf16<wchar_t>(text);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(wide.size() - done, kMaxPiece));
    if (!WriteConsoleW(console, wide.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

bool WriteBytes(HANDLE file, std::string_view text) {
  // Text that a Windows program writes into a file or a pipe has CR LF
  // line ends, as the C library's text mode would give it.
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) bytes += '\r';
    bytes += text[i];
  }
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(bytes.size() - done, kMaxPiece));
    if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_HANDLE_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool OpenMissingStandardStreams() {
  static constexpr DWORD kStreams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (const DWORD stream : kStreams) {
    if (NamesSomething(GetStdHandle(stream))) continue;
    const HANDLE null = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (null == INVALID_HANDLE_VALUE) return false;
    if (!SetStdHandle(stream, null)) {
      CloseHandle(null);
      return false;
    }
  }
  return true;
}

bool IsTerminal(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool ShowsColours(StandardStream stream) {
  const HANDLE handle = HandleOf(stream);
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::optional<int> TerminalWidth(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO information{};
  if (!GetConsoleScreenBufferInfo(HandleOf(stream), &information)) return std::nullopt;
  const int width = information.srWindow.Right - information.srWindow.Left + 1;
  return width > 0 ? std::optional<int>(width) : std::nullopt;
}

WriteResult WriteText(StandardStream stream, std::string_view text, int& error, const std::function<bool()>&) {
  const HANDLE handle = HandleOf(stream);
  if (IsTerminal(stream) ? WriteToConsole(handle, text) : WriteBytes(handle, text)) return WriteResult::Written;
  error = static_cast<int>(GetLastError());
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ? WriteResult::ReaderGone : WriteResult::Failed;
}

}  // namespace vorlane
