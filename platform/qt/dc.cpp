#include "platform/dc.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/paint_recorder.h"
#include "platform/qt/native_font.h"
#include "platform/qt/native_window.h"

struct NativeDC {
  QPainter painter;
};

namespace {

QColor ToQColor(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

CDC::CDC(CWnd* window, std::unique_ptr<NativeDC> native)
    : window_(window), font_(window->DefaultFont()), native_(std::move(native)) {}

CDC::~CDC() = default;

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  return previous;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
  native_->painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), ToQColor(colour));
  background_ = colour;
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->fills.push_back({rect, colour});
  }
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  QPainter& painter = native_->painter;
  const QFont font = QFontOf(*font_);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(ToQColor(background_));
  painter.drawText(x, y + QFontMetrics(font).ascent(), QString::fromStdString(text.str()));
  if (PaintRecorder* recorder = window_->paintRecorder()) {
    recorder->texts.push_back({x, y, text.str(), font_, background_});
  }
  return TRUE;
}

namespace {

std::unique_ptr<NativeDC> BeginPainting(CWnd* window) {
  auto native = std::make_unique<NativeDC>();
  native->painter.begin(window->native().client);
  return native;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* window) : CDC(window, BeginPainting(window)) {}
