// The dialog from template 103: its controls as laid out in dialog units of
// its font, their order, its place over the owner, the ways to end it, its
// texts, and the progress bar.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "layer_fixture.h"
#include "platform/resources.h"
#include "platform/win32/window_text.h"
#include "res/resource.h"

namespace {

// Names longer than 63 characters are cut by `GetClassNameW`. That is enough for the class names
// compared here.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Midpoint of the window's screen rectangle, using integer division.
POINT Centre(HWND window) {
  RECT box;
  GetWindowRect(window, &box);
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// Fixture that runs the parameter dialog modally and hands it to a check.
class Dialog : public Layer {
 protected:
  // Runs the dialog, acting on it with check once it is up; returns what
  // DoModal returned.
  INT_PTR RunDialog(TestDialog& dialog, ModalAutomation::Action check) {
    // The check is registered before `DoModal`, which blocks until the dialog ends. For that
    // reason every check ends the dialog itself.
    automation().WhenWindow(DialogTitled(L"Vorlane - Parameter"), std::move(check));
    return dialog.DoModal();
  }
};

TEST_F(Dialog, TheControlsStandAsTheTemplateSaysInDialogUnitsOfItsFont) {
  TestDialog dialog(&frame(), 5);
  RunDialog(dialog, [&](HWND box) {
    const DialogTemplate& layout = FindDialogTemplate(IDD_PARAMETERS);
    // MS Sans Serif, 8 points.
    LOGFONTW font{};
    // `WM_GETFONT` returns the dialog's font handle, and `GetObjectW` fills `font` from it.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
    HDC screen = GetDC(nullptr);
    // A negative height means character height in pixels. At 96 dpi, 8 points gives `-MulDiv(8,
    // 96, 72)` = -11.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);

    // The template's size in dialog units, converted through the dialog's own font, must equal the
    // client area.
    RECT size{0, 0, layout.cx, layout.cy};
    MapDialogRect(box, &size);
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    // The template's controls in order, then the progress bar.
    std::vector<HWND> children;
    // Children are walked in z order, which for a template is the order its controls were created
    // in.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    // The extra child is the progress bar, which the template does not hold; it is expected last.
    ASSERT_EQ(children.size(), layout.controls.size() + 1);
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
      const ControlTemplate& control = layout.controls[i];
      HWND child = children[i];
      SCOPED_TRACE(control.text);
      // A template id is 16 bits wide; the cast lets 0xFFFF read back as -1 so it can be compared
      // with a negative id.
      EXPECT_EQ(static_cast<short>(GetDlgCtrlID(child)), control.id);
      const wchar_t* expectedClass = control.kind == ControlKind::Edit     ? L"Edit"
                                     : control.kind == ControlKind::Button ? L"Button"
                                                                           : L"Static";
      // Class names are compared without regard to case.
      EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), expectedClass), 0);
      // The edits hold values set by the dialog, such as the tolerance "1", not template text.
      if (control.kind != ControlKind::Edit) {
        EXPECT_EQ(WindowText(child), vorlane::Utf8ToUtf16<wchar_t>(control.text));
      }
      auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
      // The system draws a bordered edit of a dialog with a sunken edge.
      if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) style |= WS_BORDER;
      // Every style bit of the template must be set; extra bits the system adds are allowed.
      EXPECT_EQ(style & control.style, control.style);
      EXPECT_TRUE(style & WS_CHILD);
      // Place and size, each converted on its own, as the system does.
      RECT expected{control.x, control.y, control.cx, control.cy};
      MapDialogRect(box, &expected);
      RECT actual;
      GetWindowRect(child, &actual);
      // Screen coordinates are turned into the dialog's client coordinates.
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&actual), 2);
      EXPECT_EQ(actual.left, expected.left);
      EXPECT_EQ(actual.top, expected.top);
      EXPECT_EQ(actual.right - actual.left, expected.right);
      EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
    }
    // The default button id is in the low word and `DC_HASDEFID` in the high word.
    EXPECT_EQ(SendMessageW(box, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

    // The progress bar: id 103, bordered, 240 by 20 pixels at (40, 160).
    HWND bar = children.back();
    EXPECT_EQ(ClassOf(bar), std::wstring(PROGRESS_CLASSW));
    EXPECT_EQ(GetDlgCtrlID(bar), IDC_PROGRESS);
    EXPECT_TRUE(GetWindowLongPtrW(bar, GWL_STYLE) & WS_BORDER);
    RECT barBox;
    GetWindowRect(bar, &barBox);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&barBox), 2);
    // The bar is placed in pixels, not dialog units: right is 40 + 240 and bottom is 160 + 20.
    EXPECT_EQ(barBox.left, 40);
    EXPECT_EQ(barBox.top, 160);
    EXPECT_EQ(barBox.right, 280);
    EXPECT_EQ(barBox.bottom, 180);
    EndDialog(box, IDCANCEL);
  });
}

TEST_F(Dialog, ItOpensCentredOverItsOwnerWithTheFocusInTheCodeBoxAndTabsInTemplateOrder) {
  TestDialog dialog(&frame(), 5);
  RunDialog(dialog, [&](HWND box) {
    EXPECT_EQ(GetWindow(box, GW_OWNER), frameHandle());
    EXPECT_FALSE(IsWindowEnabled(frameHandle()));
    const POINT dialogCentre = Centre(box);
    const POINT ownerCentre = Centre(frameHandle());
    // A total distance of 2 pixels allows for rounding when the dialog is centred.
    EXPECT_LE(std::abs(dialogCentre.x - ownerCentre.x) + std::abs(dialogCentre.y - ownerCentre.y), 2);

    EXPECT_EQ(GetFocus(), GetDlgItem(box, IDC_CODE));
    std::vector<int> order;
    HWND control = GetDlgItem(box, IDC_CODE);
    // Four steps from the code box must come back to it, which shows there are exactly these four
    // tab stops.
    for (int i = 0; i < 4; ++i) {
      control = GetNextDlgTabItem(box, control, FALSE);
      order.push_back(GetDlgCtrlID(control));
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_TOLERANCE, IDOK, IDCANCEL, IDC_CODE}));
    EndDialog(box, IDCANCEL);
  });
  EXPECT_TRUE(IsWindowEnabled(frameHandle()));
}

// `act` ends the dialog from inside the check; `result` is what `DoModal` must then return.
struct EndCase {
  const char* name;
  void (*act)(HWND box);
  INT_PTR result;
};

// Lets gtest print a parameter by its name.
void PrintTo(const EndCase& how, std::ostream* out) { *out << how.name; }

class EndingTheDialog : public Dialog, public ::testing::WithParamInterface<EndCase> {};

// Keys go through the dialog's own loop, as typed keys do, to the control
// with the keyboard.
void PressKeyIn(HWND box, WPARAM key) { PressKey(GetFocus() ? GetFocus() : box, key); }

TEST_P(EndingTheDialog, ReachesOnOkOrOnCancel) {
  TestDialog dialog(&frame(), 5);
  const EndCase& how = GetParam();
  EXPECT_EQ(RunDialog(dialog, how.act), how.result);
  // Exactly one of the two handlers must have run, and only once.
  EXPECT_EQ(dialog.okCount, how.result == IDOK ? 1 : 0);
  EXPECT_EQ(dialog.cancelCount, how.result == IDCANCEL ? 1 : 0);
  // Both windows must be destroyed once `DoModal` has returned.
  EXPECT_EQ(HandleOf(dialog), nullptr);
  EXPECT_EQ(HandleOf(dialog.progress), nullptr);
}

// Each case's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, EndingTheDialog,
    ::testing::Values(
        EndCase{"OkButton", [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }, IDOK},
        EndCase{"EnterKey", [](HWND box) { PressKeyIn(box, VK_RETURN); }, IDOK},
        EndCase{"CancelButton", [](HWND box) { SendMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); },
                IDCANCEL},
        EndCase{"EscKey", [](HWND box) { PressKeyIn(box, VK_ESCAPE); }, IDCANCEL},
        EndCase{"CloseBox", [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(Dialog, TextsCrossAsUtf8AndAreReadCharacterByCharacter) {
  TestDialog dialog(&frame(), 5);
  RunDialog(dialog, [&](HWND box) {
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CODE, 5), CString(""));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TOLERANCE, 2), CString("1"));
    // Typed as a person would, in UTF-16: "ä€", then a character outside
    // the basic plane (two units) among letters.
    SetDlgItemTextW(box, IDC_CODE, L"\u00E4\u20AC");
    // Two characters become five UTF-8 bytes, yet they fit a limit of 5, because the limit counts
    // characters and not bytes.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CODE, 5), CString("\xC3\xA4\xE2\x82\xAC"));
    SetDlgItemTextW(box, IDC_CODE, L"a\U0001F6EBbcde");
    // A limit of 5 leaves room for four characters and the terminator. The surrogate pair counts
    // as one character, so "a", the pair, "b" and "c" are kept.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CODE, 5), CString("a\xF0\x9F\x9B\xAB" "bc"));
    // A limit of 1 leaves room for nothing but the terminator.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TOLERANCE, 1), CString(""));
    // UTF-8 bytes go in, and the control holds the UTF-16 text "ü9".
    dialog.SetDlgItemText(IDC_TOLERANCE, "\xC3\xBC" "9");  // "ü9"
    wchar_t text[8] = {};
    GetDlgItemTextW(box, IDC_TOLERANCE, text, 8);
    EXPECT_EQ(std::wstring(text), L"\u00FC9");
    EndDialog(box, IDCANCEL);
  });
}

TEST_F(Dialog, TheProgressBarTakesA32BitRangeAndPaintsEachStepAtOnce) {
  TestDialog dialog(&frame(), 70001);
  RunDialog(dialog, [&](HWND box) {
    HWND bar = GetDlgItem(box, IDC_PROGRESS);
    // `FALSE` asks for the upper limit and `TRUE` for the lower one. 70001 does not fit in 16
    // bits, so the range was set as 32-bit.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 70001);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0);
    for (int step = 1; step <= 3; ++step) {
      dialog.progress.SendMessage(PBM_STEPIT);
      // Each step moves the position by exactly 1.
      EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), step);
      // Painted already: nothing waits for the message loop.
      EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE));
    }
    // The top of the range holds.
    dialog.progress.SetRange32(0, 2);
    for (int step = 0; step < 3; ++step) dialog.progress.SendMessage(PBM_STEPIT);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 2);
    EndDialog(box, IDCANCEL);
  });
}

}  // namespace
