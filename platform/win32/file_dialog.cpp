#include "platform/file_dialog.h"

#include <string>

#include "base/unicode.h"
#include "platform/win32/centre_window.h"
#include "platform/win32/native_window.h"

using vorlane::Utf8ToUtf16;
using vorlane::Utf16ToUtf8;

namespace {

// Long enough for any path the system takes.
constexpr std::size_t kPathBufferLength = 32768;

// "Name|pattern|Name|pattern||" as the system's "Name\0pattern\0...\0\0".
std::wstring SystemFilter(const CString& filter) {
  std::wstring wide = Utf8ToUtf16<wchar_t>(filter.str());
  for (wchar_t& unit : wide) {
    if (unit == L'|') unit = L'\0';
  }
  return wide;
}

bool FolderOfPathExists(const wchar_t* path) {
  std::wstring full(kPathBufferLength, L'\0');
  wchar_t* namePart = nullptr;
  const DWORD length =
      GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), &namePart);
  if (length == 0 || length >= full.size()) return false;
  full.resize(namePart ? static_cast<std::size_t>(namePart - full.data()) : length);
  const DWORD attributes = GetFileAttributesW(full.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The hook of the layer's file dialogs: centres the dialog over its
// owner, and keeps it open when the chosen name lies in a folder that does
// not exist, which the system dialog would otherwise accept.
UINT_PTR CALLBACK FileDialogHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const auto* notification = reinterpret_cast<const OFNOTIFYW*>(lParam);
  switch (notification->hdr.code) {
    case CDN_INITDONE:
      CentreOverOwner(GetParent(child));
      return 0;
    case CDN_FILEOK:
      if (FolderOfPathExists(notification->lpOFN->lpstrFile)) return 0;
      SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

INT_PTR CFileDialog::DoModal() {
  std::wstring file = Utf8ToUtf16<wchar_t>(initialFileName_.str());
  file.resize(kPathBufferLength, L'\0');
  const std::wstring filter = SystemFilter(filter_);
  const std::wstring defaultExtension = Utf8ToUtf16<wchar_t>(defaultExtension_.str());

  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = parent_ ? parent_->native().handle : nullptr;
  request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  // Added to the caller's options: the hook, the Explorer style, a frame
  // that may be resized.
  request.Flags = flags_ | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
  request.lpfnHook = &FileDialogHook;
  // The system dialog moves the current directory as the user browses; only
  // a chosen file may leave it moved.
  std::wstring startFolder(kPathBufferLength, L'\0');
  startFolder.resize(GetCurrentDirectoryW(static_cast<DWORD>(startFolder.size()), startFolder.data()));
  if (!GetOpenFileNameW(&request)) {
    SetCurrentDirectoryW(startFolder.c_str());
    return IDCANCEL;
  }

  const std::wstring path(file.c_str());
  const std::wstring folder = path.substr(0, request.nFileOffset);
  if (!SetCurrentDirectoryW(folder.c_str())) return IDCANCEL;
  fileName_ = CString(Utf16ToUtf8(path.substr(request.nFileOffset)));
  return IDOK;
}
