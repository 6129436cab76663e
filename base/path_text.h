// How the bytes of a path, a list entry or a typed name, become the UTF-16
// name of a file on a system whose names are Unicode (Windows). Text that is
// valid UTF-8 and holds at least one multi-byte sequence is read as UTF-8,
// as current editors and shells write it; any other text as Windows-1252,
// the code page of older ones. Plain ASCII reads the same either way.
#pragma once

#include <string>
#include <string_view>

namespace vorlane {

std::u16string PathTextToUtf16(std::string_view text);

}  // namespace vorlane
