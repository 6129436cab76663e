// Painting on Qt: a QPainter on the window's client widget, which takes the
// font and the background with every text.
#include <QFontMetrics>
#include <QPainter>

#include "platform/back_end.h"
#include "platform/qt/native_font.h"
#include "platform/qt/native_window.h"

// Holds the painter for one paint. Deleting it, as the deleter below does, destroys the QPainter,
// which ends the painting if it is still active.
struct NativeDC {
  QPainter painter;
};

void NativeDCDeleter::operator()(NativeDC* dc) const { delete dc; }

namespace {

QColor ToQColor(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

NativeDCPtr BeginNativePaint(CWnd& window) {
  NativeDCPtr native(new NativeDC);
  // Painting begins on the client widget, not on the top-level one, so coordinates are client
  // pixels.
  native->painter.begin(window.native().client);
  return native;
}

void FillNativeRect(NativeDC& dc, const CRect& rect, COLORREF colour) {
  dc.painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), ToQColor(colour));
}

BOOL DrawNativeText(NativeDC& dc, int x, int y, const CString& text, const CFont& font,
                    COLORREF background) {
  QPainter& painter = dc.painter;
  const QFont qfont = QFontOf(font);
  painter.setFont(qfont);
  painter.setPen(Qt::black);
  // Opaque mode fills the box behind each glyph with the background brush, which is the colour
  // that FillSolidRect last set.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(ToQColor(background));
  // QPainter takes y as the baseline. Adding the ascent puts the text's top at y: with an ascent
  // of 12 and y = 10, the baseline is at 22.
  painter.drawText(x, y + QFontMetrics(qfont).ascent(), QString::fromStdString(text.str()));
  return TRUE;
}
