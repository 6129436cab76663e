// CFont: a font asked for by face name and size. When the face is not
// installed, the system's closest face stands in.
#pragma once

#include <memory>
#include <utility>

#include "platform/cstring.h"
#include "platform/win_defs.h"

// The back end's font object; only the back end can see into it and free
// it.
struct NativeFont;
struct NativeFontDeleter {
  void operator()(NativeFont* font) const;
};
using NativeFontPtr = std::unique_ptr<NativeFont, NativeFontDeleter>;

class CFont {
 public:
  CFont() = default;
  // For the back end: a font that it made or that the system already uses,
  // such as a window's own font.
  CFont(NativeFontPtr native, CString faceName, int logicalHeight)
      : native_(std::move(native)), faceName_(std::move(faceName)), logicalHeight_(logicalHeight) {}
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // The height in pixels is -(vertical dots per inch of the screen x the
  // size in tenths of a point / 720), in integer arithmetic: the character
  // height without internal leading.
  BOOL CreatePointFont(int pointSizeTenths, const char* faceName);

  // Face and height as asked for; the height is negative, as a character
  // height in pixels.
  const CString& FaceName() const { return faceName_; }
  int LogicalHeight() const { return logicalHeight_; }

  // Null before the font is created; only the back end can see into it.
  NativeFont* native() const { return native_.get(); }

 private:
  NativeFontPtr native_;
  CString faceName_;
  int logicalHeight_ = 0;
};
