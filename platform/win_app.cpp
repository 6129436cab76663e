#include "platform/win_app.h"

#include <cassert>

namespace {

// The program's one application object, for AfxGetApp.
CWinApp* theApplication = nullptr;

}  // namespace

CWinApp::CWinApp(const char*) {
  assert(theApplication == nullptr);
  theApplication = this;
}

CWinApp::~CWinApp() { theApplication = nullptr; }

CString CWinApp::RegisterWindowClass(const WindowClass& windowClass) {
  const std::string name =
      "WindowClass:" + std::to_string(windowClass.style) + ":" +
      std::to_string(static_cast<int>(windowClass.cursor)) + ":" +
      (windowClass.background ? std::to_string(*windowClass.background) : std::string("none")) +
      ":" + std::to_string(windowClass.iconId);
  windowClasses_[name] = windowClass;
  return CString(name);
}

const WindowClass* CWinApp::FindWindowClass(const CString& name) const {
  const auto found = windowClasses_.find(name.str());
  return found == windowClasses_.end() ? nullptr : &found->second;
}

CWinApp* AfxGetApp() { return theApplication; }

CString AfxRegisterWndClass(UINT classStyle, StockCursor cursor,
                            std::optional<COLORREF> background, UINT iconId) {
  return AfxGetApp()->RegisterWindowClass({classStyle, cursor, background, iconId});
}
