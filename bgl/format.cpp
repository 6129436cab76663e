/*
 * Maps section types, record ids and type tags to names, layouts and standings, and tells where
 * the ident and region-and-airport dwords sit in each known record or entry. KindOfSection decides
 * how a section's subsections are walked. KindOfRecord then gives, for each record id within that
 * section type, the size limits and the fields a hit is tested against. The field tables are
 * file-scope constexpr arrays, so the spans handed out stay valid for the whole run.
 */
#include "bgl/format.h"

#include <array>

namespace vorlane::bgl {
namespace {

// Every airport generation shares these two offsets; only the fixed part before the child records
// differs between them.
constexpr std::array kAirportFields = {
    FieldAt{kAirportIdentAt, FieldKind::Ident, "ident"},
    FieldAt{kAirportRegionAt, FieldKind::RegionAndAirport, "region and airport"},
};
constexpr std::array kNavaidFields = {
    FieldAt{kNavaidIdentAt, FieldKind::Ident, "ident"},
    FieldAt{kNavaidRegionAt, FieldKind::RegionAndAirport, "region and airport"},
};
constexpr std::array kPointFields = {
    FieldAt{kPointIdentAt, FieldKind::Ident, "ident"},
    FieldAt{kPointRegionAt, FieldKind::RegionAndAirport, "region and airport"},
};
// The delete-navaids record holds the airport's ident only, with no region-and-airport dword
// beside it.
constexpr std::array kDeleteNavaidsFields = {
    FieldAt{kDeleteNavaidsIdentAt, FieldKind::Ident, "airport ident"},
};
// Offsets count from the start of one 20-byte entry of the name list's ICAO list, not from the
// record.
constexpr std::array kIcaoListFields = {
    FieldAt{0x08, FieldKind::Ident, "ICAO list ident"},
    FieldAt{0x0C, FieldKind::RegionAndAirport, "ICAO list region"},
};
// An ICAO index entry is 12 bytes, so these two dwords fill its first 8 bytes.
constexpr std::array kIcaoIndexFields = {
    FieldAt{0x00, FieldKind::Ident, "ident"},
    FieldAt{0x04, FieldKind::RegionAndAirport, "region and airport"},
};

// Both ends are inclusive: IsIn(0x6F, 0x67, 0x6F) is true.
bool IsIn(std::uint32_t type, std::uint32_t first, std::uint32_t last) { return type >= first && type <= last; }

}  // namespace

// The switch is tried before the ranges, so a type with its own case never falls into a range, and
// a type that matches nothing becomes Data named "unknown".
SectionKind KindOfSection(std::uint32_t type) {
  using enum Layout;
  switch (type) {
    case sections::kAirport: return {"airport", Records};
    case sections::kVorIlsDme: return {"VOR, ILS, DME", Records};
    case sections::kNdb: return {"NDB", Records};
    case sections::kMarker: return {"marker", Records};
    case sections::kWaypoint: return {"waypoint", Records};
    case sections::kNameList: return {"name list", Records};
    case sections::kAirportSummary: return {"airport summary", Records};
    // This summary section's layout rests on real files alone, so it carries Observed where the
    // 0x2C section carries Public.
    case sections::kAirportSummaryAA: return {"airport summary", Records, Standing::Observed};
    case sections::kVorIlsIndex: return {"VOR and ILS ICAO index", IcaoIndex};
    case sections::kNdbIndex: return {"NDB ICAO index", IcaoIndex};
    case sections::kWaypointIndex: return {"waypoint ICAO index", IcaoIndex};
    // OwnTable sections are named but not walked, because even their subsection tables differ from
    // the common entry layout.
    case sections::kBoundary: return {"boundary", OwnTable};
    case sections::kGeopolitical: return {"geopolitical", OwnTable};
    case sections::kSceneryObjects: return {"scenery objects", Data};
    case 0x2B: return {"model data", Data};
    case sections::kExclusions: return {"exclusions", Data};
    case 0x2F: return {"time zones", Data};
    case sections::kVectorTerrain: return {"vector terrain", Data};
    // Sources disagree whether this is TACAN or photo terrain, so its
    // records are never walked for idents.
    case sections::kTacanOrPhoto: return {"TACAN or photo terrain", Data, Standing::Uncertain};
    default: break;
  }
  if (IsIn(type, 0x67, 0x6F)) return {"terrain raster", Data};
  if (IsIn(type, 0x78, 0x83)) return {"seasons", Data};
  if (IsIn(type, 0x8C, 0x98)) return {"photo terrain", Data};
  // Unknown types are Data, so hits in them are never tested against record fields.
  return {"unknown", Data};
}

// Any id not listed under its section type falls through to the default RecordKind, which has an
// empty name and no fields. A known id in the wrong section, such as an NDB id in the waypoint
// section, therefore gets no fields.
RecordKind KindOfRecord(std::uint32_t sectionType, std::uint16_t id) {
  switch (sectionType) {
    case sections::kAirport:
      switch (id) {
        // A fixedPart of 0 means this first-generation record's children are not walked, so a hit
        // anywhere past its header is tested only against the two airport fields.
        case records::kAirport03: return {"airport", Standing::Public, 0, 0, kAirportFields};
        case records::kAirport3C: return {"airport", Standing::Public, 0, kAirport3CFixedPart, kAirportFields};
        case records::kAirportAB: return {"airport", Standing::Public, 0, kAirportABFixedPart, kAirportFields};
        case records::kAirport56: return {"airport", Standing::Public, 0, kAirport56FixedPart, kAirportFields};
        default: break;
      }
      break;
    case sections::kAirportSummary:
      if (id == records::kAirportSummary) return {"airport summary", Standing::Public, 0, 0, kPointFields};
      break;
    case sections::kAirportSummaryAA:
      if (id == records::kAirportSummaryAA) {
        // The fields are trusted only when the record is exactly 60 bytes; any other size leaves
        // the hit on no field.
        return {"airport summary", Standing::Observed, kAirportSummaryAASize, 0, kPointFields};
      }
      break;
    case sections::kNameList:
      // The name list has no fields of its own; entries of its ICAO list are tested against
      // IcaoListFields instead.
      if (id == records::kNameList) return {"name list", Standing::Public, 0, 0, {}};
      break;
    case sections::kMarker:
      if (id == records::kMarker) return {"marker", Standing::Public, 0, 0, kPointFields};
      break;
    case sections::kVorIlsDme:
    case sections::kNdb:
    case sections::kWaypoint:
      // Airport files of the newest generation tell, cell by cell, to delete
      // the navaids of the airport; one public source names 0xDA for it too,
      // which is too little to label by.
      if (id == records::kDeleteNavaids) {
        // This check comes before the section-specific ids, so the record is recognised in all
        // three navaid sections. It is 16 bytes exactly and holds one field.
        return {"delete navaids", Standing::Observed, kDeleteNavaidsSize, 0, kDeleteNavaidsFields};
      }
      // Each navaid section accepts only its own record id; for example, a VOR id met in the NDB
      // section falls through and yields no fields.
      if (sectionType == sections::kVorIlsDme && id == records::kVorIlsDme) {
        return {"VOR, ILS or DME", Standing::Public, 0, 0, kNavaidFields};
      }
      if (sectionType == sections::kNdb && id == records::kNdb) return {"NDB", Standing::Public, 0, 0, kNavaidFields};
      if (sectionType == sections::kWaypoint && id == records::kWaypoint) {
        return {"waypoint", Standing::Public, 0, 0, kPointFields};
      }
      break;
    default: break;
  }
  return {};
}

// Both spans view static arrays, so callers may keep them for as long as they like.
std::span<const FieldAt> IcaoListFields() { return kIcaoListFields; }
std::span<const FieldAt> IcaoIndexFields() { return kIcaoIndexFields; }

// Tag 7 and every tag above 10 come back as "unknown" with the default Public standing. Only tag
// 10 rests on observation alone.
TagKind KindOfTag(std::uint32_t tag) {
  switch (tag) {
    case 1: return {"airport"};
    case 2: return {"VOR or ILS"};
    case 3: return {"NDB"};
    case 4: return {"terminal NDB"};
    case 5: return {"waypoint"};
    case 6: return {"terminal waypoint"};
    case 8: return {"localizer"};
    case 9: return {"runway"};
    case 10: return {"TACAN", Standing::Observed};
    default: return {"unknown"};
  }
}

}  // namespace vorlane::bgl
