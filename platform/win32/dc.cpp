#include "platform/dc.h"

#include "base/unicode.h"
#include "platform/paint_recorder.h"
#include "platform/win32/native_font.h"
#include "platform/win32/native_window.h"

using vorlane::Utf8ToUtf16;

// A device context taken with BeginPaint, with the font that it came with.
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

CDC::CDC(CWnd* window, std::unique_ptr<NativeDC> native)
    : window_(window), font_(window->DefaultFont()), native_(std::move(native)) {}

CDC::~CDC() = default;

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  if (font && font->native()) ::SelectObject(native_->dc, font->native()->handle);
  return previous;
}

// The colour becomes the background colour, and an opaque empty text
// output paints the rectangle in it: no brush to create and free.
void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
  SetBkColor(native_->dc, colour);
  const RECT area{rect.left, rect.top, rect.right, rect.bottom};
  ExtTextOutW(native_->dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
  background_ = colour;
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->fills.push_back({rect, colour});
  }
}

// The device context's own text colour, background mode and alignment
// apply: black, opaque, top-left at the point.
BOOL CDC::TextOut(int x, int y, const CString& text) {
  const std::wstring wide = Utf8ToUtf16<wchar_t>(text.str());
  const BOOL drawn = TextOutW(native_->dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->texts.push_back({x, y, text.str(), font_, background_});
  }
  return drawn;
}

CPaintDC::CPaintDC(CWnd* window) : CDC(window, std::make_unique<NativeDC>(window->native().handle)) {}
