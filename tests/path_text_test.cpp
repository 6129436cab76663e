// The bytes of a path as the UTF-16 name that Windows opens, and the
// conversions between UTF-8 and UTF-16 beneath it.
#include <gtest/gtest.h>

#include <string>

#include "base/path_text.h"
#include "base/unicode.h"

namespace vorlane {
namespace {

TEST(PathText, ReadsUtf8OnlyWhereItHoldsAMultiByteSequence) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string name16;
  } cases[] = {
      {"ASCII", "scenery\\a b.bgl", u"scenery\\a b.bgl"},
      {"UTF-8", "M\xC3\xBCnchen\\\xE6\x97\xA5.bgl", u"M\u00FCnchen\\\u65E5.bgl"},
      {"UTF-8 beyond the BMP", "\xF0\x9F\x9B\xAB.bgl", u"\U0001F6EB.bgl"},
      {"Windows-1252", "M\xFCnchen\\\x80.bgl", u"M\u00FCnchen\\\u20AC.bgl"},
      // One byte that is not UTF-8 makes the whole line Windows-1252.
      {"mixed", "\xC3\xBC\xFC", u"\u00C3\u00BC\u00FC"},
      {"cut short", "a\xE6\x97", u"a\u00E6\u2014"},
      {"undefined bytes", "\x81\x8D", u"\u0081\u008D"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathTextToUtf16(c.bytes), c.name16) << c.name;
}

TEST(Unicode, ConvertsBetweenUtf8AndUtf16) {
  const std::string utf8 = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x9B\xAB";
  const std::u16string utf16 = u"a\u00E4\u20AC\U0001F6EB";
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  // What cannot be decoded becomes U+FFFD, one for each byte or unit.
  EXPECT_EQ(Utf8ToUtf16("\xC3" "A\xED\xA0\x80"), u"\uFFFDA\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', char16_t{0xD800}, u'y', char16_t{0xDC00}}),
            "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vorlane
