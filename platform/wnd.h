// CWnd: a window of the layer. Events of the window arrive as messages in
// OnMessage, which each window class routes through its message map. What
// stands behind the window on screen belongs to the back end.
#pragma once

#include <memory>

#include "platform/cstring.h"
#include "platform/font.h"
#include "platform/message_map.h"
#include "platform/rect.h"
#include "platform/win_defs.h"

struct PaintRecorder;
// The back end's part of a window: its widgets or its window handle.
struct NativeWindow;

class CWnd {
 public:
  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  // Routes a message through the message maps; false when no entry takes it.
  // The handler may destroy the window, so nothing may touch it afterwards.
  virtual bool OnMessage(UINT message, UINT id);
  void SendMessage(UINT message, UINT id = 0) { OnMessage(message, id); }

  // Marks the whole client area for repainting at the next paint.
  void Invalidate(BOOL erase = TRUE);
  // Paints what is marked at once.
  void UpdateWindow();
  // The client area in client coordinates: left and top are 0.
  void GetClientRect(CRect* rect) const;
  virtual BOOL ShowWindow(int showCommand);
  // Hides and destroys the window; the last step is PostNcDestroy.
  virtual BOOL DestroyWindow();

  // A modal message box owned by this window; returns IDOK or IDCANCEL.
  int MessageBox(const CString& text, const CString& caption, UINT type);

  // The font that a device context of this window starts with.
  CFont* DefaultFont();

  // While set, every device context of this window also records into it.
  void SetPaintRecorder(PaintRecorder* recorder) { paintRecorder_ = recorder; }
  PaintRecorder* paintRecorder() const { return paintRecorder_; }

  // The primary screen's width (SM_CXSCREEN) or height (SM_CYSCREEN) in
  // pixels; 0 for any other index. A member, so that it stays apart from
  // the system's function of that name.
  static int GetSystemMetrics(int index);

  // Only the back end can see into it.
  NativeWindow& native() const { return *native_; }

 protected:
  // Called last when the window is destroyed; a window that owns itself
  // deletes itself here.
  virtual void PostNcDestroy() {}

 private:
  // The back end ends a window's life with PostNcDestroy.
  friend struct NativeWindow;

  std::unique_ptr<NativeWindow> native_;
  std::unique_ptr<CFont> defaultFont_;
  PaintRecorder* paintRecorder_ = nullptr;
};
