// Fonts on the Win32 back end: a CFont holds a GDI font.
#pragma once

#include <memory>

#include "platform/font.h"
#include "platform/win32/win32_api.h"

struct NativeFont {
  NativeFont(HFONT font, bool owned) : handle(font), owned(owned) {}
  NativeFont(const NativeFont&) = delete;
  NativeFont& operator=(const NativeFont&) = delete;
  ~NativeFont() {
    if (owned) DeleteObject(handle);
  }

  HFONT handle;
  bool owned;  // false for the system's stock fonts
};

// A layer font for one of the system's stock fonts (SYSTEM_FONT, ...).
std::unique_ptr<CFont> WrapStockFont(int stockFont);
