// Fonts on the Qt back end: a CFont holds a QFont.
#pragma once

#include <QFont>
#include <memory>

#include "platform/font.h"

struct NativeFont {
  QFont font;
};

// A layer font for a font that the widgets already use.
std::unique_ptr<CFont> WrapQFont(const QFont& font);

// The font's QFont; Qt's default font before the font is created.
QFont QFontOf(const CFont& font);

// The font that stands for the face at the pixel height: when the face is
// not installed, the style words of its name (black, bold, italic) choose
// the weight and slant, and a sans-serif face is preferred.
QFont MatchFace(const char* faceName, int pixelHeight);
