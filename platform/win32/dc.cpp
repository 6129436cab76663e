// Painting on Win32: a device context taken with BeginPaint, which holds the
// selected font and the background colour of the last fill itself.
#include "base/unicode.h"
#include "platform/back_end.h"
#include "platform/win32/native_font.h"
#include "platform/win32/native_window.h"

using vorlane::Utf8ToUtf16;

// The device context with the font that it came with, which it gets back
// before the painting ends.
struct NativeDC {
  explicit NativeDC(HWND window) : window(window), dc(BeginPaint(window, &paint)) {
    originalFont = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  }
  NativeDC(const NativeDC&) = delete;
  NativeDC& operator=(const NativeDC&) = delete;
  ~NativeDC() {
    SelectObject(dc, originalFont);
    EndPaint(window, &paint);
  }

  HWND window;
  PAINTSTRUCT paint{};
  HDC dc;
  HFONT originalFont;
};

void NativeDCDeleter::operator()(NativeDC* dc) const { delete dc; }

NativeDCPtr BeginNativePaint(CWnd& window) { return NativeDCPtr(new NativeDC(window.native().handle)); }

// The colour becomes the background colour, and an opaque empty text
// output paints the rectangle in it: no brush to create and free.
void FillNativeRect(NativeDC& dc, const CRect& rect, COLORREF colour) {
  SetBkColor(dc.dc, colour);
  const RECT area{rect.left, rect.top, rect.right, rect.bottom};
  ExtTextOutW(dc.dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// The device context's own text colour, background mode and alignment
// apply: black, opaque, top-left at the point; its background colour is
// that of the last fill. A font that was never created leaves the one
// selected before.
BOOL DrawNativeText(NativeDC& dc, int x, int y, const CString& text, const CFont& font, COLORREF) {
  if (font.native()) SelectObject(dc.dc, font.native()->handle);
  const std::wstring wide = Utf8ToUtf16<wchar_t>(text.str());
  return TextOutW(dc.dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}
