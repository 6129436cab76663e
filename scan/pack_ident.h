// The packed ident: a code of up to four characters as the base-38 number in
// which scenery files store airport and navigation-aid idents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorlane {

// The characters that idents are made of, digit 0 first.
inline constexpr std::string_view kIdentAlphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// No ident is longer.
inline constexpr std::size_t kMaxIdentLength = 4;

// The code's upper-case form folded digit by digit, first character most
// significant; a code of L characters gives L base-38 digits (no padding).
// Characters outside the ident alphabet count as digit 0, like a space.
// Only the first four characters take part: no ident is longer.
std::uint32_t PackIdent(std::string_view code);

// Scenery files hold an ident shifted left by five bits where they name it,
// the low bits holding a type tag (1 airport, 5 waypoint, ...), and
// unshifted in the ILS field of a runway record. A record that belongs to an
// airport holds the airport's ident shifted left by eleven bits, the low bits
// holding a region; every ident fits there, as 38^4 × 2^11 < 2^32.
inline constexpr std::uint32_t kTypeTags = 1u << 5;
inline constexpr std::uint32_t kRegions = 1u << 11;
constexpr std::uint32_t ShiftedTarget(std::uint32_t ident) { return ident * kTypeTags; }
constexpr std::uint32_t PlainTarget(std::uint32_t ident) { return ident; }
constexpr std::uint32_t AirportTarget(std::uint32_t ident) { return ident * kRegions; }

}  // namespace vorlane
