// Text from outside (file names, list lines, codes, arguments) made safe
// for a terminal, and measured and cut by the columns that a terminal
// gives it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlane::cli {

// The bytes as UTF-8 (valid UTF-8 as it is, anything else read as
// Windows-1252) with every control character escaped: \t, \n, \r, and \xNN
// for the other C0 controls and DEL, \u{NN} for the C1 controls, which
// terminals would act on (retitling the window, clearing the screen)
// instead of showing.
std::string Shown(std::string_view bytes);

// Shown text between single quotes, for a message.
std::string Quoted(std::string_view bytes);

// The first maxCharacters characters of the bytes, shown, with "…" after
// them when there were more.
std::string Excerpt(std::string_view bytes, std::size_t maxCharacters);

// How many columns a terminal takes for valid UTF-8 text without control
// characters: East Asian wide and full-width characters take two, combining
// marks and other zero-width characters none, every other character one.
std::size_t DisplayWidth(std::string_view utf8);

// The longest start of the text that takes at most `columns` columns.
std::string_view LeadingColumns(std::string_view utf8, std::size_t columns);

// The longest end of the text that takes at most `columns` columns.
std::string_view TrailingColumns(std::string_view utf8, std::size_t columns);

// A path in at most `columns` columns: whole when it fits, else its start
// and its end with "…" between them, the end (the file's name) taking the
// larger share; when even the name does not fit, "…" and the name's end.
std::string ElidedPath(std::string_view utf8, std::size_t columns);

}  // namespace vorlane::cli
