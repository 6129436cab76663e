// The text of the packed numbers that labels show: an ident, and the
// two-character region of a region-and-airport dword.
#pragma once

#include <cstdint>
#include <string>

namespace vorlane::bgl {

// The ident's base-38 digits as characters, most significant first, without
// the leading spaces that packing cannot tell from nothing; empty for 0 and
// for a number beyond the largest four-character ident.
std::string IdentText(std::uint32_t packed);

// The region's two characters ("LK" for 896); empty for 0 and for a number
// beyond two characters.
std::string RegionText(std::uint32_t packed);

}  // namespace vorlane::bgl
