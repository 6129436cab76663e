// The records and sections of structured synthetic scenery: airports of each
// generation with runways, their summaries and name lists, the delete-navaid
// cells of the newest generation, navaids and waypoints with their ICAO
// indexes, scenery objects and terrain-like data. Idents are given as codes
// ("EDDF") and stored packed, as the format stores them; marks name the
// places where they went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bgl/format.h"
#include "examples/scenery_layout.h"

namespace vorlane::examples {

// A record of `size` bytes (at least its 6-byte header), zero but for the
// header.
Chunk Record(std::uint16_t id, std::uint32_t size);

// An ident dword: the packed code above its type tag.
std::uint32_t IdentDword(std::string_view code, std::uint32_t tag);
// A region-and-airport dword: the packed region below the packed airport.
std::uint32_t RegionDword(std::string_view region, std::string_view airport);

// The record id our files give a runway, a child of an airport record. No
// source we build on names the real one, so the reader labels no field of it.
inline constexpr std::uint16_t kRunwayChild = 0x00CE;
// In a runway, the plain ILS idents (primary and secondary).
inline constexpr std::uint32_t kRunwayIlsAt = 0x0C;

struct Runway {
  std::string primaryIls = {};  // "" stores 0
  std::string secondaryIls = {};
};

struct Airport {
  std::string ident = {};   // "EDDF"
  std::string region = {};  // "ED"
  std::uint16_t generation = bgl::records::kAirport56;  // the airport record's id
  std::vector<Runway> runways = {};
  std::uint32_t deleteCells = 0;  // in each of the three navaid sections
};

// The airport's sections: its record with the runways as children, its
// summary (0xAA for the 0x3C and 0xAB generations, else 0x2C), the name
// list with the airport in its ICAO list, and one delete-navaid record per
// cell in each of the VOR, NDB and waypoint sections. Marks: "airport
// ident", "airport region", "runway ILS" (each ILS ident stored), "summary
// ident", "summary region", "name list ident", "name list region", "delete
// ident" (each cell's), "airport record", "runway".
std::vector<Section> AirportSections(const Airport& airport);

struct Navaid {
  std::uint16_t kind = bgl::records::kWaypoint;  // the record id: VOR/ILS/DME, NDB, marker or waypoint
  std::string ident = {};
  std::uint32_t tag = 5;
  std::string region = {};
  std::string airport = {};  // the airport it belongs to; "" for none
};

// A section per kind of navaid, each one subsection of records, and for
// VOR/ILS, NDB and waypoints an ICAO index with an entry for each. Marks:
// "navaid ident", "navaid region", "index ident", "index region".
std::vector<Section> NavaidSections(const std::vector<Navaid>& navaids);

// A vector-terrain section of one subsection of BGL-like bytes holding
// `value` at `at`: a chance value. Mark: "chance value".
Section TerrainSection(std::size_t size, std::uint64_t seed, std::size_t at, std::uint32_t value);

// A scenery-object section: `count` objects, each a record with a 16-bit size.
Section SceneryObjectSection(std::uint32_t count, std::uint64_t seed);

}  // namespace vorlane::examples
