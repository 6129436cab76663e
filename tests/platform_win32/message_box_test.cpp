// The message box: its text, blank caption, buttons and answers.
#include <string>

#include "layer_fixture.h"
#include "platform/win32/window_text.h"

namespace {

// The test is parameterised over the button's id, so the one body checks both answers.
class MessageBoxAnswer : public Layer, public ::testing::WithParamInterface<int> {};

TEST_P(MessageBoxAnswer, IsWhatTheButtonSays) {
  const int button = GetParam();
  // The action is registered before MessageBox is called, because MessageBox blocks in its modal
  // loop until the box ends. The box is found by its text control.
  automation().WhenWindow(DialogWithControl(kMessageBoxText), [&](HWND box) {
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)), L"Programm beenden?");
    EXPECT_EQ(WindowText(box), L"");
    EXPECT_EQ(GetWindow(box, GW_OWNER), frameHandle());
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
    // The low word of DM_GETDEFID's result is the default button's id, which must be OK.
    EXPECT_EQ(LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)), IDOK);
    // Clicking the chosen button ends the box, and MessageBox returns that button's id.
    SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(frame().MessageBox("Programm beenden?", "", MB_OKCANCEL), button);
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, MessageBoxAnswer, ::testing::Values(IDOK, IDCANCEL));

TEST_F(Layer, AMessageBoxShowsItsTextAsUtf16) {
  automation().WhenWindow(DialogWithControl(kMessageBoxText), [](HWND box) {
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)), L"Gr\u00FC\u00DFe \u20AC");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  // These are the UTF-8 bytes of the same text the action expects in UTF-16 above.
  EXPECT_EQ(frame().MessageBox("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "", MB_OKCANCEL), IDOK);
}

}  // namespace
