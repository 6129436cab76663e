// The layer's text (UTF-8) as the UTF-16 that the wide Windows API takes,
// and back. Malformed UTF-8 and lone surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/win32_api.h"

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The whole text of a window or control.
std::wstring WindowText(HWND window);

// The first `characters` characters of the text, a surrogate pair counting
// as one.
std::wstring_view FirstCharacters(std::wstring_view text, int characters);
