// The main window: its class, title, place, size and menu, the routing of
// its commands, and its end.
#include <string>

#include "layer_fixture.h"
#include "res/resource.h"

namespace {

TEST_F(Layer, TheFrameOpensAtTheTopLeftWithItsTitleStylesAndClass) {
  HWND window = frameHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_EQ(std::wstring(title), L"Vorlane");

  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(outer.right, 800);
  EXPECT_EQ(outer.bottom, 600);

  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

  // Class style 0, the arrow, no background brush, icon 102 of the
  // program's resources.
  EXPECT_EQ(GetClassLongPtrW(window, GCL_STYLE), 0u);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(window, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), 0u);
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APPICON));
  ASSERT_NE(icon, nullptr) << "icon 102 is missing from the executable";
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), icon);
}

TEST_F(Layer, TheMenuBarHoldsTheThreeCommandsWithoutPopups) {
  HMENU menu = GetMenu(frameHandle());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  const struct {
    const wchar_t* text;
    UINT id;
  } expected[] = {{L"Start", ID_MENU_START}, {L"Close", ID_MENU_CLOSE}, {L"Info", ID_MENU_INFO}};
  for (int i = 0; i < 3; ++i) {
    wchar_t text[32] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), expected[i].text);
    EXPECT_EQ(GetMenuItemID(menu, i), expected[i].id);
    EXPECT_EQ(GetSubMenu(menu, i), nullptr);
  }
}

TEST_F(Layer, MenuCommandsReachTheirHandlersAndControlNotificationsDoNot) {
  HWND window = frameHandle();
  // As the system sends a chosen menu item: the id, no notification, no control.
  SendMessageW(window, WM_COMMAND, ID_MENU_INFO, 0);
  SendMessageW(window, WM_COMMAND, ID_MENU_START, 0);
  SendMessageW(window, WM_COMMAND, ID_MENU_CLOSE, 0);
  // A control's notification that happens to carry a command's id.
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(ID_MENU_INFO, EN_CHANGE), reinterpret_cast<LPARAM>(window));
  EXPECT_EQ(frame().commands, (std::vector<UINT>{ID_MENU_INFO, ID_MENU_START, ID_MENU_CLOSE}));
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(Layer, TheCloseBoxDestroysTheFrameAndRunEndsWithExitCodeZero) {
  HWND window = frameHandle();
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
