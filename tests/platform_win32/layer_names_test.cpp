// The layer's constants carry the values that the system gives the same
// names, so that the Win32 back end passes them on unchanged; and the
// layer's headers compile after the system's. A build that compiles this
// file has passed it.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

namespace system_values {

// These are captured before any of the layer's headers are included, so each holds the value the
// system headers give the name. The asserts below compare that value with what the same name means
// once the layer's headers are in.
inline constexpr auto kClose = WM_CLOSE;
inline constexpr auto kPaint = WM_PAINT;
inline constexpr auto kCommand = WM_COMMAND;
inline constexpr auto kStepIt = PBM_STEPIT;
inline constexpr auto kOk = IDOK;
inline constexpr auto kCancel = IDCANCEL;
inline constexpr auto kShowNormal = SW_SHOWNORMAL;
inline constexpr auto kPopup = WS_POPUP;
inline constexpr auto kChild = WS_CHILD;
inline constexpr auto kVisible = WS_VISIBLE;
inline constexpr auto kBorder = WS_BORDER;
inline constexpr auto kTabStop = WS_TABSTOP;
inline constexpr auto kOverlappedWindow = WS_OVERLAPPEDWINDOW;
inline constexpr auto kClientEdge = WS_EX_CLIENTEDGE;
inline constexpr auto kModalFrame = DS_MODALFRAME;
inline constexpr auto kAutoHScroll = ES_AUTOHSCROLL;
inline constexpr auto kLeft = SS_LEFT;
inline constexpr auto kPushButton = BS_PUSHBUTTON;
inline constexpr auto kDefPushButton = BS_DEFPUSHBUTTON;
inline constexpr auto kSmooth = PBS_SMOOTH;
inline constexpr auto kHRedraw = CS_HREDRAW;
inline constexpr auto kVRedraw = CS_VREDRAW;
inline constexpr auto kOverwritePrompt = OFN_OVERWRITEPROMPT;
inline constexpr auto kHideReadOnly = OFN_HIDEREADONLY;
inline constexpr auto kOkCancel = MB_OKCANCEL;
inline constexpr auto kScreenWidth = SM_CXSCREEN;
inline constexpr auto kScreenHeight = SM_CYSCREEN;
// COLORREF is given explicitly so that the captured colour has the same type as RGB's result when
// it is compared later.
inline constexpr COLORREF kColour = RGB(1, 2, 3);

}  // namespace system_values

#include "platform/win32/layer_names.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/win_app.h"

namespace {

using namespace system_values;

// Each assert names the macro again after the layer's includes. If a layer header redefined one
// with another value, the comparison with the captured constant would fail and stop the build.
static_assert(WM_CLOSE == kClose && WM_PAINT == kPaint && WM_COMMAND == kCommand);
static_assert(PBM_STEPIT == kStepIt);
static_assert(IDOK == kOk && IDCANCEL == kCancel && SW_SHOWNORMAL == kShowNormal);
static_assert(WS_POPUP == kPopup && WS_CHILD == kChild && WS_VISIBLE == kVisible);
static_assert(WS_BORDER == kBorder && WS_TABSTOP == kTabStop);
static_assert(WS_OVERLAPPEDWINDOW == kOverlappedWindow && WS_EX_CLIENTEDGE == kClientEdge);
static_assert(DS_MODALFRAME == kModalFrame && ES_AUTOHSCROLL == kAutoHScroll && SS_LEFT == kLeft);
static_assert(BS_PUSHBUTTON == kPushButton && BS_DEFPUSHBUTTON == kDefPushButton);
static_assert(PBS_SMOOTH == kSmooth && CS_HREDRAW == kHRedraw && CS_VREDRAW == kVRedraw);
static_assert(OFN_OVERWRITEPROMPT == kOverwritePrompt && OFN_HIDEREADONLY == kHideReadOnly);
static_assert(MB_OKCANCEL == kOkCancel);
static_assert(SM_CXSCREEN == kScreenWidth && SM_CYSCREEN == kScreenHeight);
// The colour check compares the whole packed value, so the order of the three components must
// match the system's RGB as well.
static_assert(RGB(1, 2, 3) == kColour);
// The layer's TRUE and FALSE must keep the numbers 1 and 0, because BOOL results such as
// InitInstance's are compared with them.
static_assert(TRUE == 1 && FALSE == 0);

}  // namespace
