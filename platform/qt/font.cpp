// Fonts on Qt: a QFont for a face name and a pixel height, matched by the
// words of the name when the face is not installed.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/back_end.h"
#include "platform/qt/native_font.h"

namespace {

// A substring search, so "bold" also matches "semibold". The words must be lower case, like
// lowerName.
bool NameHasWord(const std::string& lowerName, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return lowerName.find(word) != std::string::npos; });
}

}  // namespace

void NativeFontDeleter::operator()(NativeFont* font) const { delete font; }

std::unique_ptr<CFont> WrapQFont(const QFont& font) {
  // The height is stored negated, as the layer's character height. QFontInfo gives the pixel size
  // that Qt actually resolved.
  return std::make_unique<CFont>(NativeFontPtr(new NativeFont{font}), CString(font.family().toStdString()),
                                 -QFontInfo(font).pixelSize());
}

QFont QFontOf(const CFont& font) { return font.native() ? font.native()->font : QFont(); }

int ScreenDotsPerInchY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Falls back to 96 when there is no primary screen.
  return screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

NativeFontPtr CreateNativeFont(const char* faceName, int logicalHeight) {
  // Negates the layer's negative height back to a positive pixel size.
  return NativeFontPtr(new NativeFont{MatchFace(faceName, -logicalHeight)});
}

QFont MatchFace(const char* faceName, int pixelHeight) {
  const QString face = QString::fromUtf8(faceName);
  QFont font(face);
  // A zero or negative height becomes 1 pixel.
  font.setPixelSize(std::max(pixelHeight, 1));
  // Only a missing family takes its style from the name; an installed face keeps its own.
  if (!QFontDatabase::hasFamily(face)) {
    std::string lowerName = faceName;
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Black is checked first, so a name with both "heavy" and "bold" gets the Black weight.
    if (NameHasWord(lowerName, {"black", "heavy"})) {
      font.setWeight(QFont::Black);
    } else if (NameHasWord(lowerName, {"bold", "fett"})) {
      font.setWeight(QFont::Bold);
    }
    font.setItalic(NameHasWord(lowerName, {"italic", "kursiv", "oblique"}));
    // "sans" overrides the serif words: a name containing "sans serif" gets the sans-serif hint.
    const bool serif = NameHasWord(lowerName, {"serif", "roman", "times"}) &&
                       !NameHasWord(lowerName, {"sans"});
    // Kept as asked: the family lookup misses and falls back by the hint.
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
  }
  return font;
}
