/*
 * Reads a window's text as UTF-16, and cuts UTF-16 text to a count of characters in which a
 * surrogate pair counts as one.
 */
#include "platform/win32/window_text.h"

std::wstring WindowText(HWND window) {
  // The extra unit leaves room for the terminator that GetWindowTextW writes, and the resize keeps
  // only the units it reports copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring_view FirstCharacters(std::wstring_view text, int characters) {
  std::size_t units = 0;
  for (int kept = 0; kept < characters && units < text.size(); ++kept) {
    // A high surrogate at the end of the text, or one not followed by a low surrogate, counts as
    // one character of one unit.
    const bool pair = IS_HIGH_SURROGATE(text[units]) && units + 1 < text.size() &&
                      IS_LOW_SURROGATE(text[units + 1]);
    units += pair ? 2 : 1;
  }
  return text.substr(0, units);
}
