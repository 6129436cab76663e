// Painting: the fills, and the texts at their points, in their fonts, black
// on an opaque background of the last fill's colour, read back as pixels.
#include <algorithm>
#include <climits>

#include "layer_fixture.h"
#include "platform/paint_recorder.h"

namespace {

// The smallest rectangle around the black pixels within the area.
RECT InkBox(HDC dc, const RECT& area) {
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(dc, x, y) != RGB(0, 0, 0)) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

class Painting : public Layer {
 protected:
  void SetUp() override {
    Layer::SetUp();
    frame().SetPaintRecorder(&recorder_);
    frame().Invalidate();
    frame().UpdateWindow();
    dc_ = GetDC(frameHandle());
  }
  void TearDown() override {
    ReleaseDC(frameHandle(), dc_);
    frame().SetPaintRecorder(nullptr);
    Layer::TearDown();
  }

  PaintRecorder recorder_;
  HDC dc_ = nullptr;
};

TEST_F(Painting, TheFillsCoverTheScreenRectangleAndThenTheSquare) {
  ASSERT_EQ(recorder_.fills.size(), 2u);
  EXPECT_EQ(recorder_.fills[0].rect,
            CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(recorder_.fills[0].colour, kGrey);
  EXPECT_EQ(recorder_.fills[1].rect, kBrownSquare);
  EXPECT_EQ(GetPixel(dc_, 2, 2), kGrey);
  RECT client;
  GetClientRect(frameHandle(), &client);
  EXPECT_EQ(GetPixel(dc_, client.right - 2, client.bottom - 2), kGrey);
  EXPECT_EQ(GetPixel(dc_, kBrownSquare.left + 2, kBrownSquare.bottom - 2), kBrown);
}

TEST_F(Painting, TextsStandAtTheirPointsInTheSelectedFonts) {
  ASSERT_EQ(recorder_.texts.size(), 4u);
  const struct {
    int x, y;
    const char* text;
    const CFont* font;
    COLORREF background;
  } expected[] = {{50, 50, "Hello", &frame().bigFont, kGrey},
                  {50, 150, "Hello", &frame().smallFont, kGrey},
                  {500, 60, "brown", &frame().smallFont, kBrown},
                  {50, 250, "default", frame().DefaultFont(), kBrown}};
  for (std::size_t i = 0; i < recorder_.texts.size(); ++i) {
    const PaintedText& drawn = recorder_.texts[i];
    SCOPED_TRACE(drawn.text);
    EXPECT_EQ(drawn.x, expected[i].x);
    EXPECT_EQ(drawn.y, expected[i].y);
    EXPECT_EQ(drawn.text, expected[i].text);
    EXPECT_EQ(drawn.font, expected[i].font);
    EXPECT_EQ(drawn.background, expected[i].background);
  }
  // 20 and 12 points at the screen's 96 dots per inch.
  EXPECT_EQ(frame().bigFont.LogicalHeight(), -26);
  EXPECT_EQ(frame().smallFont.LogicalHeight(), -16);
  EXPECT_EQ(frame().DefaultFont()->FaceName(), CString("System"));

  // The ink starts at the point, below and right of it, never above: the
  // point is the top-left corner of the text, not its baseline.
  const RECT big = InkBox(dc_, {30, 30, 300, 130});
  const RECT small = InkBox(dc_, {30, 130, 300, 230});
  ASSERT_LT(big.left, big.right) << "no black text";
  ASSERT_LT(small.left, small.right) << "no black text";
  EXPECT_GE(big.left, 50);
  EXPECT_LT(big.left, 60);
  EXPECT_GE(big.top, 50);
  EXPECT_LT(big.top, 50 + 13);
  EXPECT_GE(small.top, 150);
  EXPECT_LT(small.top, 150 + 8);
  // The same word, taller in the big font.
  EXPECT_GT(big.bottom - big.top, (small.bottom - small.top) * 4 / 3);
  EXPECT_GT(big.right - big.left, (small.right - small.left) * 4 / 3);
}

TEST_F(Painting, TextBackgroundIsOpaqueInTheLastFillColour) {
  // "brown" starts inside the square and runs out of it over the grey: its
  // cell's top row beyond the square is brown all the same.
  const RECT ink = InkBox(dc_, {490, 50, 700, 100});
  ASSERT_GT(ink.right, kBrownSquare.right + 2) << "the text should reach past the square";
  EXPECT_EQ(GetPixel(dc_, kBrownSquare.right + 1, 60), kBrown);
  EXPECT_EQ(GetPixel(dc_, kBrownSquare.right + 1, 45), kGrey);
}

}  // namespace
