/*
 * Builds a frame window on Qt. Create looks up the registered window class and makes a top-level
 * FrameHost whose title-bar buttons follow the style bits. It adds a menu bar from the menu
 * template and a PaintSurface as client area, optionally inside a sunken panel, and links them to
 * the CFrameWnd through AttachWidgets. The close box, menu commands and paint events reach the
 * frame as WM_CLOSE, WM_COMMAND and WM_PAINT through ForwardMessage. Create keeps the requested
 * outer rectangle, which ShowWindow applies on the first show.
 */
#include "platform/frame_wnd.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/qt/native_window.h"
#include "platform/qt/widget_link.h"
#include "platform/resources.h"
#include "platform/win_app.h"

namespace {

// The top-level widget: hands its close box to the frame.
class FrameHost : public QMainWindow {
 public:
  FrameHost() : QMainWindow(nullptr) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Left alone, Qt would hide the window itself. Instead WM_CLOSE goes to OnClose, which by
    // default calls DestroyWindow.
    event->ignore();  // the frame decides, and destroys the widget itself
    ForwardMessage(this, WM_CLOSE);
  }
};

// The client area: the frame paints all of it in WM_PAINT.
class PaintSurface : public QWidget {
 public:
  PaintSurface() = default;

 protected:
  // No painter is opened here. The frame's WM_PAINT handler opens one on this widget through
  // CPaintDC.
  void paintEvent(QPaintEvent*) override { ForwardMessage(this, WM_PAINT); }
};

Qt::WindowFlags FlagsForStyle(DWORD style) {
  // Only the hinted buttons appear: WS_CAPTION without WS_SYSMENU gives a title bar with no close
  // box.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

void BuildMenuBar(QMainWindow* host, UINT menuId) {
  QMenuBar* bar = host->menuBar();
  for (const MenuItemTemplate& item : FindMenu(menuId).items) {
    // Each menu item becomes a plain action on the bar itself, with no drop-down menu.
    QAction* action = bar->addAction(QString::fromUtf8(item.text));
    const UINT commandId = item.commandId;
    QObject::connect(action, &QAction::triggered, host,
                     [host, commandId] { ForwardMessage(host, WM_COMMAND, commandId); });
  }
}

}  // namespace

BOOL CFrameWnd::Create(const CString& className, const CString& title, DWORD style,
                       const CRect& rect, CWnd* parent, UINT menuId, DWORD exStyle) {
  const WindowClass* windowClass = AfxGetApp()->FindWindowClass(className);
  if (!windowClass || parent) return FALSE;  // frames here are always top-level

  auto* host = new FrameHost;
  host->setWindowFlags(FlagsForStyle(style));
  host->setWindowTitle(QString::fromStdString(title.str()));
  if (windowClass->iconId != 0) {
    host->setWindowIcon(QIcon(QPixmap(FindIcon(windowClass->iconId).xpm)));
  }
  BuildMenuBar(host, menuId);

  auto* surface = new PaintSurface;
  // Classes without CS_HREDRAW or CS_VREDRAW keep their painted contents on a resize.
  if (!(windowClass->style & (CS_HREDRAW | CS_VREDRAW))) {
    // A resize repaints only the part that it uncovers.
    surface->setAttribute(Qt::WA_StaticContents);
  }
  // With a class background, Qt fills the surface before paintEvent. Without one,
  // WA_OpaquePaintEvent tells Qt that the paint handler covers everything.
  if (windowClass->background) {
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window,
                     QColor(GetRValue(*windowClass->background), GetGValue(*windowClass->background),
                            GetBValue(*windowClass->background)));
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
  } else {
    surface->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  surface->setCursor(Qt::ArrowCursor);

  if (exStyle & WS_EX_CLIENTEDGE) {
    auto* edge = new QFrame;
    edge->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    edge->setLineWidth(2);
    auto* layout = new QVBoxLayout(edge);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    host->setCentralWidget(edge);
  } else {
    host->setCentralWidget(surface);
  }
  // The rectangle is the outer frame; ShowWindow corrects the size once the
  // window system has put its frame around the window.
  host->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  outerRect_ = rect;
  AttachWidgets(*this, host, surface);
  return TRUE;
}

BOOL CFrameWnd::ShowWindow(int showCommand) {
  const BOOL wasVisible = CWnd::ShowWindow(showCommand);
  // Runs only when the window was hidden before this call, so later shows keep whatever size the
  // user gave it.
  if (QWidget* host = native().widget; host && !wasVisible) {
    // The decoration that the window system added. With an outer rectangle of 640 x 480 and a
    // decoration of 16 x 39, the widget becomes 624 x 441, and move places the outer frame at the
    // rectangle's corner.
    const QSize frameExtra = host->frameGeometry().size() - host->geometry().size();
    host->resize(outerRect_.Width() - frameExtra.width(), outerRect_.Height() - frameExtra.height());
    host->move(outerRect_.left, outerRect_.top);
  }
  return wasVisible;
}
