// Fonts on Win32: GDI fonts made by face and height, and the system's stock
// fonts, which are never deleted.
#include "base/unicode.h"
#include "platform/back_end.h"
#include "platform/win32/native_font.h"

using vorlane::Utf8ToUtf16;
using vorlane::Utf16ToUtf8;

void NativeFontDeleter::operator()(NativeFont* font) const { delete font; }

std::unique_ptr<CFont> WrapStockFont(int stockFont) {
  auto font = static_cast<HFONT>(GetStockObject(stockFont));
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  return std::make_unique<CFont>(NativeFontPtr(new NativeFont(font, false)),
                                 CString(Utf16ToUtf8(description.lfFaceName)), description.lfHeight);
}

int ScreenDotsPerInchY() {
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dotsPerInch;
}

// Every attribute but the height and the face at its default; the system
// substitutes a face that is not installed.
NativeFontPtr CreateNativeFont(const char* faceName, int logicalHeight) {
  HFONT font = CreateFontW(logicalHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, Utf8ToUtf16<wchar_t>(faceName).c_str());
  return font ? NativeFontPtr(new NativeFont(font, true)) : nullptr;
}
