/*
 * Backs the progress control with a QProgressBar made as a child of the parent's widget. The bar
 * is attached as both the window's widget and its client area, so the other members find it
 * through the window's native part. Create must run first: before it, and when the parent had no
 * widget, BarOf yields null and SetRange32 and StepIt do nothing.
 */
#include "platform/progress_ctrl.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/qt/native_window.h"

namespace {

// Treats the window's widget as a QProgressBar, which holds for windows that Create below has
// made.
QProgressBar* BarOf(const CWnd& window) { return static_cast<QProgressBar*>(window.native().widget.data()); }

}  // namespace

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->native().widget) return FALSE;
  auto* bar = new QProgressBar(parent->native().widget);
  bar->setObjectName(QStringLiteral("control%1").arg(id));
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setValue(0);
  QString look = (style & WS_BORDER) ? QStringLiteral("QProgressBar { border: 1px solid #808080; }")
                                     : QStringLiteral("QProgressBar { border: none; }");
  look += (style & PBS_SMOOTH)
              ? QStringLiteral("QProgressBar::chunk { background: #000080; }")
              : QStringLiteral("QProgressBar::chunk { background: #000080; width: 8px; margin: 2px; }");
  bar->setStyleSheet(look);
  bar->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  bar->setVisible(style & WS_VISIBLE);
  AttachWidgets(*this, bar, bar);
  return TRUE;
}

void CProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* bar = BarOf(*this)) {
    // An empty range would turn the bar into a busy indicator; it stays an
    // empty bar instead.
    bar->setRange(lower, std::max(upper, lower + 1));
    bar->setValue(lower);
  }
}

int CProgressCtrl::StepIt() {
  QProgressBar* bar = BarOf(*this);
  if (!bar) return 0;
  const int before = bar->value();
  // Summed in 64 bits so a value near INT_MAX plus a large step cannot overflow; e.g. value 90,
  // step 20, range 0..100 gives 110, clamped to 100, and the call returns 90.
  const long long next = static_cast<long long>(before) + step_;
  bar->setValue(static_cast<int>(std::clamp<long long>(next, bar->minimum(), bar->maximum())));
  bar->repaint();
  return before;
}
