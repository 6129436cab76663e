// The text of a window or control in the UTF-16 in which the system keeps
// it; base/unicode.h converts it to and from the layer's UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/win32_api.h"

// The whole text of a window or control.
std::wstring WindowText(HWND window);

// The first `characters` characters of the text, a surrogate pair counting
// as one.
std::wstring_view FirstCharacters(std::wstring_view text, int characters);
