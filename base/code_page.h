// Single-byte text in the Windows-1252 code page: the form in which codes are
// packed, written into records and shown, and its conversion to and from the
// UTF-8 that the file system, the terminal and the widgets use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

// Upper-case form of one Windows-1252 character: a-z and the code page's
// lower-case letters map to their capitals, every other byte to itself.
char UpperCase1252(char c);

std::string UpperCase1252(std::string_view text);

// The Unicode character of one byte; the five bytes that the code page
// leaves undefined map to the C1 control characters of the same value.
char32_t CodePointOf1252(char c);

// The byte of a Unicode character; empty when the code page lacks it.
std::optional<char> Cp1252FromCodePoint(char32_t codePoint);

// Every byte has a UTF-8 form.
std::string Cp1252ToUtf8(std::string_view text);

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Bytes of unknown encoding, as a file name or a list line holds them, for
// showing: valid UTF-8 as it is, anything else read as Windows-1252.
std::string BytesAsUtf8(std::string_view bytes);

// Empty when the text is not valid UTF-8 or holds a character that the code
// page cannot represent.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

// The same, but every character that the code page cannot represent, and
// every malformed sequence, becomes `replacement`.
std::string Utf8ToCp1252Replacing(std::string_view text, char replacement);

}  // namespace vorlane
