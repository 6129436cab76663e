// The desktop program's window as it opens, and its end through "Close".
#include <string>

#include "desktop_fixture.h"
#include "platform/win32/window_text.h"
#include "res/resource.h"
#include "run/run_context.h"
#include "tests/ui/expected_screens.h"

namespace {

// Reads one pixel at a time, so it is only meant for small areas, such as the 200 by 30 one below.
bool AnyBlackPixel(HDC dc, const RECT& area) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(dc, x, y) == RGB(0, 0, 0)) return true;
    }
  }
  return false;
}

TEST_F(DesktopProgram, OpensAtTheTopLeftAs800By600WithTheGreyStartScreen) {
  EXPECT_TRUE(IsWindowVisible(frameHandle()));
  EXPECT_EQ(WindowText(frameHandle()), L"Vorlane");
  RECT outer;
  GetWindowRect(frameHandle(), &outer);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(outer.right - outer.left, 800);
  EXPECT_EQ(outer.bottom - outer.top, 600);

  PaintMainWindow();
  const CRect client = ClientRect();
  ExpectScreen(frame(), painted(), StartScreen(client), kScreenGrey);
  // Read back from the window: grey at the corners, and the title's ink.
  EXPECT_EQ(ClientPixel(1, 1), kScreenGrey);
  EXPECT_EQ(ClientPixel(client.right - 1, client.bottom - 1), kScreenGrey);
  HDC dc = GetDC(frameHandle());
  // The start title is drawn at (50, 50), so black ink must fall in this strip.
  EXPECT_TRUE(AnyBlackPixel(dc, {50, 50, 250, 80})) << "no title at (50, 50)";
  ReleaseDC(frameHandle(), dc);
}

TEST_F(DesktopProgram, OkOnTheCloseQuestionEndsTheProgramWithExitCodeZero) {
  HWND window = frameHandle();
  // The close question is found by its text control. It is checked for its message, an empty title
  // and being owned by the main window, then answered with OK.
  automation().WhenWindow(DialogWithControl(kMessageBoxText), [&](HWND box) {
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)), L"Programm beenden?");
    EXPECT_EQ(WindowText(box), L"");
    EXPECT_EQ(GetWindow(box, GW_OWNER), window);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  // Chosen once the program's loop runs, as a person would choose it.
  PostMessageW(window, WM_COMMAND, ID_MENU_CLOSE, 0);
  EXPECT_EQ(app_->Run(), 0);
  // The destroyed window leaves no main window behind.
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(DesktopProgram, CancelOnTheCloseQuestionKeepsTheWindowAndItsScreen) {
  // Info is chosen first so that the test can check that cancelling keeps a screen other than the
  // start screen.
  ChooseMenu(ID_MENU_INFO);
  automation().WhenWindow(DialogWithControl(kMessageBoxText), [](HWND box) {
    SendMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
  });
  ChooseMenu(ID_MENU_CLOSE);
  ASSERT_NE(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(frameHandle()));
  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::InfoScreen);
}

}  // namespace
