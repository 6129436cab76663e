// What a screen of the main window must paint: its texts in order, each at
// its point and in its font, then the footer, all on one background colour.
// The same for every back end of the layer.
#pragma once

#include <string>
#include <vector>

#include "platform/paint_recorder.h"
#include "platform/wnd.h"

enum class FontKind { Big, Small, Default, Other };

struct ExpectedText {
  int x;
  int y;
  std::string text;
  FontKind font;
};

// Checks what the frame's paint recorder holds from its last painting.
void ExpectScreen(CWnd& frame, const PaintRecorder& painted,
                  const std::vector<ExpectedText>& texts, COLORREF background);

FontKind KindOf(CWnd& frame, const CFont* font);
