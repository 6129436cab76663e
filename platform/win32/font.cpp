#include "platform/font.h"

#include "base/unicode.h"
#include "platform/win32/native_font.h"

using vorlane::Utf8ToUtf16;
using vorlane::Utf16ToUtf8;

CFont::CFont() = default;

CFont::CFont(std::unique_ptr<NativeFont> native, CString faceName, int logicalHeight)
    : native_(std::move(native)), faceName_(std::move(faceName)), logicalHeight_(logicalHeight) {}

CFont::~CFont() = default;

std::unique_ptr<CFont> WrapStockFont(int stockFont) {
  auto font = static_cast<HFONT>(GetStockObject(stockFont));
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  return std::make_unique<CFont>(std::make_unique<NativeFont>(font, false),
                                 CString(Utf16ToUtf8(description.lfFaceName)), description.lfHeight);
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* faceName) {
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int height = -(dotsPerInch * pointSizeTenths / 720);
  // Every attribute but the height and the face at its default; the system
  // substitutes a face that is not installed.
  HFONT font = CreateFontW(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, Utf8ToUtf16<wchar_t>(faceName).c_str());
  if (!font) return FALSE;
  native_ = std::make_unique<NativeFont>(font, true);
  faceName_ = faceName;
  logicalHeight_ = height;
  return TRUE;
}
