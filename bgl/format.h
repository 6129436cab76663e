// What the reader knows of compiled scenery (BGL) files: the header, the
// section pointers and subsection entries, how each section type lays out
// its subsections, the records and fields that hold idents, the type tags,
// and how sure each of these facts is. Numbers are little-endian throughout.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vorlane::bgl {

// How sure a fact is: stated by public descriptions of the format and seen
// in real files; seen consistently in real files but named by no public
// description; or disputed. A label says which of them it rests on, and an
// uncertain fact never makes a hit a field.
enum class Standing { Public, Observed, Uncertain };

// The less sure of two standings.
constexpr Standing Weaker(Standing a, Standing b) { return a > b ? a : b; }

// The file header.
inline constexpr std::uint32_t kMagic = 0x19920201;
inline constexpr std::uint32_t kSecondMagic = 0x08051803;
inline constexpr std::uint32_t kHeaderSize = 0x38;
inline constexpr std::uint32_t kHeaderSizeAt = 0x04;
inline constexpr std::uint32_t kSecondMagicAt = 0x10;
inline constexpr std::uint32_t kSectionCountAt = 0x14;

// The section pointers follow the header, one for each section: type, flags,
// subsection count, subsection table offset, subsection table size.
inline constexpr std::uint32_t kSectionPointerSize = 20;
// The low 16 bits of the flags are the section's data class.
inline constexpr std::uint32_t kDirectCell = 1;
inline constexpr std::uint32_t kNameListClass = 3;
inline constexpr std::uint32_t kIcaoIndexClass = 4;
// Flag bit 16: cell ids of 64 bits, so subsection entries of 20 bytes.
inline constexpr std::uint32_t kWideCells = 0x10000;

// A subsection entry: the cell id (32 or 64 bits), then the record count,
// the data offset and the data size.
constexpr std::uint32_t SubsectionEntrySize(std::uint32_t flags) { return ((flags & kWideCells) | 0x40000) >> 14; }
inline constexpr std::uint32_t kEntryTailSize = 12;  // record count, data offset, data size

// Records: an id and a size that counts the header.
inline constexpr std::uint32_t kRecordHeaderSize = 6;

// Section types.
namespace sections {
inline constexpr std::uint32_t kAirport = 0x03;
inline constexpr std::uint32_t kVorIlsDme = 0x13;
inline constexpr std::uint32_t kNdb = 0x17;
inline constexpr std::uint32_t kMarker = 0x18;
inline constexpr std::uint32_t kBoundary = 0x20;
inline constexpr std::uint32_t kWaypoint = 0x22;
inline constexpr std::uint32_t kGeopolitical = 0x23;
inline constexpr std::uint32_t kSceneryObjects = 0x25;
inline constexpr std::uint32_t kNameList = 0x27;
inline constexpr std::uint32_t kVorIlsIndex = 0x28;
inline constexpr std::uint32_t kNdbIndex = 0x29;
inline constexpr std::uint32_t kWaypointIndex = 0x2A;
inline constexpr std::uint32_t kAirportSummary = 0x2C;
inline constexpr std::uint32_t kExclusions = 0x2E;
inline constexpr std::uint32_t kVectorTerrain = 0x65;
inline constexpr std::uint32_t kTacanOrPhoto = 0xA0;
inline constexpr std::uint32_t kAirportSummaryAA = 0xAA;
}  // namespace sections

// Record ids.
namespace records {
inline constexpr std::uint16_t kAirport03 = 0x03;
inline constexpr std::uint16_t kAirport3C = 0x3C;
inline constexpr std::uint16_t kAirportAB = 0xAB;
inline constexpr std::uint16_t kAirport56 = 0x56;
inline constexpr std::uint16_t kVorIlsDme = 0x13;
inline constexpr std::uint16_t kNdb = 0x17;
inline constexpr std::uint16_t kMarker = 0x18;
inline constexpr std::uint16_t kWaypoint = 0x22;
inline constexpr std::uint16_t kNameList = 0x27;
inline constexpr std::uint16_t kAirportSummary = 0x32;
inline constexpr std::uint16_t kAirportSummaryAA = 0xAA;
inline constexpr std::uint16_t kDeleteNavaids = 0xDB;
}  // namespace records

// Where the idents sit in records of each kind.
inline constexpr std::uint32_t kAirportIdentAt = 0x28;
inline constexpr std::uint32_t kAirportRegionAt = 0x2C;
inline constexpr std::uint32_t kNavaidIdentAt = 0x20;  // VOR, ILS, DME and NDB
inline constexpr std::uint32_t kNavaidRegionAt = 0x24;
inline constexpr std::uint32_t kPointIdentAt = 0x14;  // summaries, markers, waypoints
inline constexpr std::uint32_t kPointRegionAt = 0x18;
inline constexpr std::uint32_t kDeleteNavaidsIdentAt = 0x08;
inline constexpr std::uint32_t kDeleteNavaidsSize = 16;
inline constexpr std::uint32_t kAirportSummaryAASize = 60;

// The fixed part of an airport record of each generation; child records
// (runways, starts, frequencies, …) fill the rest. The first generation's
// is not known, so its children are not walked.
inline constexpr std::uint32_t kAirport3CFixedPart = 0x38;
inline constexpr std::uint32_t kAirportABFixedPart = 0x3C;
inline constexpr std::uint32_t kAirport56FixedPart = 0x44;

// The name-list record: six 16-bit list counts and six 32-bit list offsets,
// the offsets from the record's start. The sixth list is the airports' ICAO
// list, of 20-byte entries.
inline constexpr std::uint32_t kNameListCountsAt = 0x06;
inline constexpr std::uint32_t kNameListOffsetsAt = 0x12;
inline constexpr std::uint32_t kNameListLists = 6;
inline constexpr std::uint32_t kNameListHeaderSize = kNameListOffsetsAt + 4 * kNameListLists;
inline constexpr std::uint32_t kIcaoList = 5;
inline constexpr std::uint32_t kIcaoListEntrySize = 20;

// The ICAO index sections: fixed entries without a header.
inline constexpr std::uint32_t kIcaoIndexEntrySize = 12;

// An ident dword holds the packed ident above a five-bit type tag; a
// region-and-airport dword holds the packed two-character region in its low
// eleven bits and the packed ident of the airport the item belongs to above.
inline constexpr std::uint32_t kTagBits = 5;
inline constexpr std::uint32_t kRegionBits = 11;

// How a section lays out its subsections.
enum class Layout {
  Records,    // chains of records, each filling its subsection
  IcaoIndex,  // fixed entries of 12 bytes
  Data,       // content that is no chain of records the reader walks
  OwnTable,   // even the subsection table has a layout of its own: not walked
};

struct SectionKind {
  std::string_view name;
  Layout layout = Layout::Data;
  Standing standing = Standing::Public;
};

// What a section type is; an unknown type is data named "unknown".
SectionKind KindOfSection(std::uint32_t type);

enum class FieldKind { None, Ident, RegionAndAirport };

struct FieldAt {
  std::uint32_t offset;  // from the start of the record or entry
  FieldKind kind;
  std::string_view name;
};

struct RecordKind {
  std::string_view name;  // empty for a record the reader does not know
  Standing standing = Standing::Public;
  std::uint32_t exactSize = 0;  // nonzero: the fields hold only in a record of this size
  std::uint32_t fixedPart = 0;  // nonzero: child records fill the record after this many bytes
  std::span<const FieldAt> fields;
};

// What a record of this id is in a section of this type.
RecordKind KindOfRecord(std::uint32_t sectionType, std::uint16_t id);

// The fields of an entry of the name list's ICAO list, and of an ICAO index.
std::span<const FieldAt> IcaoListFields();
std::span<const FieldAt> IcaoIndexFields();

struct TagKind {
  std::string_view name;  // "unknown" for a tag no source names
  Standing standing = Standing::Public;
};

// What the type tag of an ident dword means.
TagKind KindOfTag(std::uint32_t tag);

}  // namespace vorlane::bgl
