// What fonts do alike on every back end: the size in pixels from the size in
// points.
#include "platform/font.h"

#include <utility>

#include "platform/back_end.h"

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* faceName) {
  const int logicalHeight = -(ScreenDotsPerInchY() * pointSizeTenths / 720);
  NativeFontPtr native = CreateNativeFont(faceName, logicalHeight);
  if (!native) return FALSE;
  native_ = std::move(native);
  faceName_ = faceName;
  logicalHeight_ = logicalHeight;
  return TRUE;
}
