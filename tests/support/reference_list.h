// The list file's line rules written out plainly over the whole content in
// memory, as the yardstick for the list reader; and one entry of a list
// file fetched by its index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::testing {

// A UTF-8 byte-order mark at the start is dropped; after a UTF-16 one the
// rest is decoded, unit by unit, to Windows-1252 bytes ('?' for what the code
// page lacks, a surrogate pair, a lone surrogate or an odd last byte).
// Everything from the first Ctrl-Z on is ignored; the rest is cut at every
// LF, a CR right before an LF is dropped, and each piece, the one after the
// last LF included, is an entry, of which the first 4096 bytes are kept.
std::vector<std::string> ReferenceListEntries(std::string_view content);

// The list file's entry with the 0-based index, read as a run reads them,
// one after another from the start; the empty text past the last entry.
std::string FetchListEntry(const std::string& listPath, std::int64_t index);

}  // namespace vorlane::testing
