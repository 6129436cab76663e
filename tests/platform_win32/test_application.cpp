/*
 * InitInstance registers a window class with the arrow cursor and the program's icon, then
 * creates, shows and updates the TestFrame. The frame offers each message to its own map first and
 * passes unmatched ones to CFrameWnd. The menu commands are recorded and WM_PAINT draws the fixed
 * picture. TestDialog fills its two fields and adds its progress bar when it starts, and counts OK
 * and Cancel.
 */
#include "test_application.h"

#include "platform/dc.h"
#include "res/resource.h"

const MessageMapEntry<TestFrame> TestFrame::kMessageMap[] = {
    {WM_PAINT, 0, &TestFrame::OnPaint},
    {WM_COMMAND, ID_MENU_START, &TestFrame::OnStart},
    {WM_COMMAND, ID_MENU_CLOSE, &TestFrame::OnClose},
    {WM_COMMAND, ID_MENU_INFO, &TestFrame::OnInfo},
};

TestFrame::TestFrame(const CString& className) {
  bigFont.CreatePointFont(200, "Arial Black Kursiv");
  smallFont.CreatePointFont(120, "Arial Black Kursiv");
  Create(className, "Vorlane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, IDR_MAINMENU,
         WS_EX_CLIENTEDGE);
}

bool TestFrame::OnMessage(UINT message, UINT id) {
  return RouteThroughMap(kMessageMap, *this, message, id) || CFrameWnd::OnMessage(message, id);
}

void TestFrame::OnPaint() {
  CPaintDC dc(this);
  dc.FillSolidRect(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), kGrey);
  // SelectObject returns the font that was selected before, which is kept so that "default" can be
  // drawn in it afterwards.
  CFont* defaultFont = dc.SelectObject(&bigFont);
  dc.TextOut(50, 50, "Hello");
  dc.SelectObject(&smallFont);
  dc.TextOut(50, 150, "Hello");
  dc.FillSolidRect(kBrownSquare, kBrown);
  dc.TextOut(500, 60, "brown");
  dc.SelectObject(defaultFont);
  dc.TextOut(50, 250, "default");
}

BOOL TestApplication::InitInstance() {
  const CString className = AfxRegisterWndClass(0, StockCursor::Arrow, std::nullopt, IDI_APPICON);
  m_pMainWnd = new TestFrame(className);
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

BOOL TestDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_CODE, "");
  SetDlgItemText(IDC_TOLERANCE, "1");
  progress.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(40, 160, 280, 180), this, IDC_PROGRESS);
  // With step 1, each step of the bar advances it by one, from 0 up to rangeTop_.
  progress.SetRange32(0, rangeTop_);
  progress.SetStep(1);
  return TRUE;
}

void TestDialog::OnOK() {
  ++okCount;
  CDialog::OnOK();
}

void TestDialog::OnCancel() {
  ++cancelCount;
  CDialog::OnCancel();
}
