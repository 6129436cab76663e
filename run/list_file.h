// The list file: one scenery file path per line, read as text.
//
// The text is single bytes, the path's own, unless the file starts with a
// byte-order mark. A UTF-8 mark is skipped. After a UTF-16 mark (little- or
// big-endian) the file is UTF-16 text, whose characters become Windows-1252
// bytes, '?' for each one that the code page lacks; the rules below then
// apply to those bytes. A line ends at LF (CR LF reads as LF; a lone CR is part of the line); a
// Ctrl-Z byte ends the content. Every line is one entry whatever its length,
// of which the first kMaxEntryLength bytes are kept. The piece after the last
// line feed is an entry too, so a final line break yields a last, empty entry
// and an empty file yields one. Every count and fetch opens the file afresh.
// A count creates the file empty when it is missing; a file that is neither
// readable nor creatable, not a regular file, or whose reading fails, has no
// entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {

inline constexpr std::size_t kMaxEntryLength = 4096;

std::int64_t CountListEntries(const std::string& listPath);

enum class ListEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

// Where the next entry starts, so that a run reads each line once.
struct ListPosition {
  std::uint64_t offset = 0;  // in bytes of the file
  ListEncoding encoding = ListEncoding::Bytes;  // as the start of the file told
  bool atEnd = false;   // the content has ended; every further entry is empty
  bool failed = false;  // the file could not be opened or read here, so the
                        // entries from here on are unknown rather than empty
  bool noDescriptor = false;  // the last fetch found no descriptor free to open
                              // the file: it read nothing and may be made again
};

// The entry that starts at position; advances position to the next entry.
// Fetching from the default position onwards yields the entries in order,
// then the empty text past the last one. A fetch never creates the file: a
// missing file fails the position as one that cannot be read does.
std::string FetchListEntryAt(const std::string& listPath, ListPosition& position);

}  // namespace vorlane
