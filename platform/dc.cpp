// What device contexts do alike on every back end: the selected font, the
// background colour of the texts, and the paint recorder.
#include "platform/dc.h"

#include <utility>

#include "platform/back_end.h"
#include "platform/paint_recorder.h"

CDC::CDC(CWnd* window, NativeDCPtr native)
    : window_(window), font_(window->DefaultFont()), native_(std::move(native)) {}

CFont* CDC::SelectObject(CFont* font) { return std::exchange(font_, font); }

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
  FillNativeRect(*native_, rect, colour);
  background_ = colour;
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->fills.push_back({rect, colour});
  }
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  const BOOL drawn = DrawNativeText(*native_, x, y, text, *font_, background_);
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->texts.push_back({x, y, text.str(), font_, background_});
  }
  return drawn;
}

CPaintDC::CPaintDC(CWnd* window) : CDC(window, BeginNativePaint(*window)) {}
