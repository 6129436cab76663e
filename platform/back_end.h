// The seam between the layer's shared code (platform/*.cpp) and the back end
// beneath it: what the shared code asks of the system, which each back end
// (platform/qt/, platform/win32/) defines, and the start that both back
// ends' entry points share. Nothing above the layer uses it.
#pragma once

#include "platform/dc.h"
#include "platform/font.h"

// A surface for painting the window's client area; only valid inside the
// window's paint handler.
NativeDCPtr BeginNativePaint(CWnd& window);
// Fills the rectangle in the colour.
void FillNativeRect(NativeDC& dc, const CRect& rect, COLORREF colour);
// Draws the text in black, its top-left corner at the point, in the font
// and on an opaque background of the colour; a back end whose surface
// already holds the background colour of the last fill may take it from
// there.
BOOL DrawNativeText(NativeDC& dc, int x, int y, const CString& text, const CFont& font,
                    COLORREF background);

// The primary screen's vertical dots per inch.
int ScreenDotsPerInchY();
// A font of the face at the character height in pixels (negative, as a
// logical height); null when the system makes none.
NativeFontPtr CreateNativeFont(const char* faceName, int logicalHeight);

// Runs the system's event loop until QuitNativeMessageLoop ends it.
void RunNativeMessageLoop();
void QuitNativeMessageLoop();

// What a back end's entry point does once the system is ready: tells the
// application object how to show its main window, calls InitInstance and
// runs it; 1 when there is no application object or InitInstance fails.
int StartApplication(int showCommand);
