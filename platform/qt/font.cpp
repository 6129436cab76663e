#include "platform/font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/qt/native_font.h"

namespace {

bool NameHasWord(const std::string& lowerName, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return lowerName.find(word) != std::string::npos; });
}

}  // namespace

CFont::CFont() = default;

CFont::CFont(std::unique_ptr<NativeFont> native, CString faceName, int logicalHeight)
    : native_(std::move(native)), faceName_(std::move(faceName)), logicalHeight_(logicalHeight) {}

CFont::~CFont() = default;

std::unique_ptr<CFont> WrapQFont(const QFont& font) {
  return std::make_unique<CFont>(std::make_unique<NativeFont>(NativeFont{font}),
                                 CString(font.family().toStdString()), -QFontInfo(font).pixelSize());
}

QFont QFontOf(const CFont& font) { return font.native() ? font.native()->font : QFont(); }

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* faceName) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dotsPerInch = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
  const int pixelHeight = dotsPerInch * pointSizeTenths / 720;
  faceName_ = faceName;
  logicalHeight_ = -pixelHeight;
  native_ = std::make_unique<NativeFont>(NativeFont{MatchFace(faceName, pixelHeight)});
  return TRUE;
}

QFont MatchFace(const char* faceName, int pixelHeight) {
  const QString face = QString::fromUtf8(faceName);
  QFont font(face);
  font.setPixelSize(std::max(pixelHeight, 1));
  if (!QFontDatabase::hasFamily(face)) {
    std::string lowerName = faceName;
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (NameHasWord(lowerName, {"black", "heavy"})) {
      font.setWeight(QFont::Black);
    } else if (NameHasWord(lowerName, {"bold", "fett"})) {
      font.setWeight(QFont::Bold);
    }
    font.setItalic(NameHasWord(lowerName, {"italic", "kursiv", "oblique"}));
    const bool serif = NameHasWord(lowerName, {"serif", "roman", "times"}) &&
                       !NameHasWord(lowerName, {"sans"});
    // Kept as asked: the family lookup misses and falls back by the hint.
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
  }
  return font;
}
