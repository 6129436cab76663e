// What frames do alike on every back end.
#include "platform/frame_wnd.h"

const MessageMapEntry<CFrameWnd> CFrameWnd::kMessageMap[] = {
    {WM_CLOSE, 0, &CFrameWnd::OnClose},
};

bool CFrameWnd::OnMessage(UINT message, UINT id) {
  return RouteThroughMap(kMessageMap, *this, message, id) || CWnd::OnMessage(message, id);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostNcDestroy() { delete this; }
