// Windows's own texts (FormatMessage) come in the system's language, so the
// common errors are described here, in the words the POSIX build uses.
#include "base/system_error.h"

#include <windows.h>

namespace vorlane {

// Maps a Windows error code to a short English text; codes with the same meaning share one text,
// and any code not listed falls through to a generic text carrying its number.
std::string DescribeSystemError(int error) {
  // The int is read back as a DWORD only for matching: -1 becomes 0xFFFFFFFF, matches no case, and
  // gives "Windows error -1", since the fallback prints the int as passed.
  switch (static_cast<DWORD>(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such file or directory";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_TOO_MANY_OPEN_FILES: return "too many open files";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "out of memory";
    case ERROR_WRITE_PROTECT: return "read-only medium";
    case ERROR_NOT_READY: return "device not ready";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE: return "input/output error";
    case ERROR_SHARING_VIOLATION: return "in use by another program";
    case ERROR_LOCK_VIOLATION: return "locked by another program";
    // The console writer sets ERROR_HANDLE_DISK_FULL itself when a write takes no bytes, so that
    // case also reads as a full device.
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return "no space left on device";
    case ERROR_NOT_SUPPORTED: return "not supported";
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return "network path not found";
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return "network connection lost";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "file exists";
    case ERROR_INVALID_PARAMETER: return "invalid argument";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return "broken pipe";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return "invalid file name";
    case ERROR_DIRECTORY: return "not a folder";
    case ERROR_FILENAME_EXCED_RANGE: return "file name too long";
    case ERROR_FILE_TOO_LARGE: return "file too large";
    // OpenForReading on a folder tree that is not open reports this code.
    case ERROR_INVALID_HANDLE: return "no such stream";
    case ERROR_CANT_RESOLVE_FILENAME: return "too many levels of symbolic links";
    case ERROR_DIR_NOT_EMPTY: return "folder not empty";
    default: break;
  }
  std::string text = "Windows error ";
  return text += std::to_string(error);
}

}  // namespace vorlane
