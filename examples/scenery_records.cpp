/*
 * Turns Airport and Navaid descriptions into Section lists for Lay. Each record is started by
 * Record, which writes the id and a size field recorded as a number at offset 2. Its fields are
 * then set at fixed offsets, and PutIdents marks each ident and region it stores. Idents are
 * packed through IdentDword and RegionDword. Marks are set relative to their own record, and the
 * Appends that later put records into subsections and files carry those marks to file positions.
 */
#include "examples/scenery_records.h"

#include <utility>

#include "examples/synthetic_scenery.h"
#include "scan/pack_ident.h"

namespace vorlane::examples {
namespace {

using namespace bgl;

// The cell our files' subsections cover.
constexpr std::uint32_t kCell = 0x0301A2B4;
// The type tag of an airport's ident.
constexpr std::uint32_t kAirportTag = 1;

// The 0x3C and 0xAB generations keep their summary in a section of its own.
bool HasSummaryAA(std::uint16_t generation) {
  return generation == records::kAirport3C || generation == records::kAirportAB;
}

// Stores the two dwords of an item, ident and region-and-airport, at their
// places in the chunk and marks them `<what> ident` and `<what> region`.
void PutIdents(Chunk& chunk, const std::string& what, std::uint64_t identAt, std::uint32_t ident,
               std::uint64_t regionAt, std::uint32_t region) {
  chunk.Set32(identAt, ident);
  // The `what` prefix lets marks from different record kinds share a file; a name that repeats
  // across records is found in order by SceneryFile::All.
  chunk.MarkAt(what + " ident", identAt);
  chunk.Set32(regionAt, region);
  chunk.MarkAt(what + " region", regionAt);
}

Chunk RunwayRecord(const Runway& runway) {
  Chunk record = Record(kRunwayChild, 0x20);
  // Offset 0 of the runway record; once it is appended to the airport record, the mark moves to
  // where the runway starts.
  record.MarkAt("runway", 0);
  std::uint64_t at = kRunwayIlsAt;
  for (const std::string& ils : {runway.primaryIls, runway.secondaryIls}) {
    record.Set32(at, PackIdent(ils));
    // An empty ident is still stored, but it gets no mark, so "runway ILS" counts only the named
    // ILS idents.
    if (!ils.empty()) record.MarkAt("runway ILS", at);
    at += 4;
  }
  return record;
}

// The first generation's fixed part is not known; ours takes the next one's.
std::uint32_t FixedPart(std::uint16_t generation) {
  switch (generation) {
    case records::kAirportAB: return kAirportABFixedPart;
    case records::kAirport56: return kAirport56FixedPart;
    // This also covers kAirport3C itself and any other id not listed.
    default: return kAirport3CFixedPart;
  }
}

Chunk AirportRecord(const Airport& airport) {
  Chunk record = Record(airport.generation, FixedPart(airport.generation));
  record.MarkAt("airport record", 0);
  PutIdents(record, "airport", kAirportIdentAt, IdentDword(airport.ident, kAirportTag), kAirportRegionAt,
            RegionDword(airport.region, ""));
  for (const Runway& runway : airport.runways) record.Append(RunwayRecord(runway));
  // Offset 2 is the size field Record wrote. It is rewritten after the runways are appended, so
  // that it covers them: a fixed part F with two 0x20 runways gives F + 0x40.
  record.Set32(2, static_cast<std::uint32_t>(record.size()));
  return record;
}

Chunk SummaryRecord(const Airport& airport) {
  Chunk record = HasSummaryAA(airport.generation) ? Record(records::kAirportSummaryAA, kAirportSummaryAASize)
                       : Record(records::kAirportSummary, 0x2C);
  PutIdents(record, "summary", kPointIdentAt, IdentDword(airport.ident, kAirportTag), kPointRegionAt,
            RegionDword(airport.region, ""));
  return record;
}

// The name list's size field holds 0: the record fills its subsection. Its
// first five lists are empty; the sixth, the ICAO list, names the airport.
Chunk NameListRecord(const Airport& airport) {
  Chunk record = Record(records::kNameList, kNameListHeaderSize);
  record.Set32(2, 0);
  for (std::uint32_t list = 0; list < kNameListLists; ++list) {
    // The counts are a 2-byte array and the offsets a 4-byte array; list i's count sits at
    // kNameListCountsAt + 2i.
    const std::uint64_t countAt = kNameListCountsAt + 2 * list;
    const std::uint64_t offsetAt = kNameListOffsetsAt + 4 * list;
    // Only the low byte is set; the high byte stays zero from Record's fill.
    record.bytes[countAt] = list == kIcaoList ? 1 : 0;
    record.numbers.push_back({countAt, 2});
    // Every list, empty or not, points just past the header, which is where the one ICAO entry is
    // appended.
    record.Set32(offsetAt, kNameListHeaderSize);
    record.numbers.push_back({offsetAt, 4});
  }
  Chunk entry;
  entry.PutZeros(kIcaoListEntrySize);
  PutIdents(entry, "name list", 0x08, IdentDword(airport.ident, kAirportTag), 0x0C, RegionDword(airport.region, ""));
  record.Append(entry);
  return record;
}

Chunk DeleteNavaidsRecord(const Airport& airport) {
  Chunk record = Record(records::kDeleteNavaids, kDeleteNavaidsSize);
  // Only the ident dword is set; the record's region bytes stay zero.
  record.Set32(kDeleteNavaidsIdentAt, IdentDword(airport.ident, kAirportTag));
  record.MarkAt("delete ident", kDeleteNavaidsIdentAt);
  return record;
}

Subsection OneRecord(std::uint32_t cell, const Chunk& record) { return {cell, 1, record}; }

// A navaid record and where its two dwords sit.
struct NavaidLayout {
  std::uint32_t size;
  std::uint32_t identAt;
  std::uint32_t regionAt;
  std::uint32_t indexSection;  // 0: none
};

NavaidLayout LayoutOf(std::uint16_t kind) {
  switch (kind) {
    case records::kVorIlsDme: return {0x30, kNavaidIdentAt, kNavaidRegionAt, sections::kVorIlsIndex};
    case records::kNdb: return {0x2C, kNavaidIdentAt, kNavaidRegionAt, sections::kNdbIndex};
    case records::kMarker: return {0x24, kPointIdentAt, kPointRegionAt, 0};
    default: return {0x24, kPointIdentAt, kPointRegionAt, sections::kWaypointIndex};
  }
}

}  // namespace

Chunk Record(std::uint16_t id, std::uint32_t size) {
  Chunk record;
  record.Put16(id);
  // Recorded as a 4-byte number right after the 2-byte id, at offset 2, which is where
  // AirportRecord and NameListRecord rewrite it.
  record.NumberHere(4);
  record.Put32(size);
  // Requires size >= kRecordHeaderSize, or the subtraction wraps around.
  record.PutZeros(size - kRecordHeaderSize);
  return record;
}

// The tag is ORed in unmasked, so it must fit in kTagBits bits.
std::uint32_t IdentDword(std::string_view code, std::uint32_t tag) { return PackIdent(code) << kTagBits | tag; }

std::uint32_t RegionDword(std::string_view region, std::string_view airport) {
  // Airports pass "" as the airport, since they belong to none.
  return PackIdent(airport) << kRegionBits | PackIdent(region);
}

std::vector<Section> AirportSections(const Airport& airport) {
  std::vector<Section> out;
  out.push_back({sections::kAirport, kDirectCell, {OneRecord(kCell, AirportRecord(airport))}});
  out.push_back({HasSummaryAA(airport.generation) ? sections::kAirportSummaryAA : sections::kAirportSummary, kDirectCell,
                 {OneRecord(kCell, SummaryRecord(airport))}});
  // The name list is the only section with cell 0, and it uses its own section class.
  out.push_back({sections::kNameList, kNameListClass, {OneRecord(0, NameListRecord(airport))}});
  if (airport.deleteCells > 0) {
    for (const std::uint32_t type : {sections::kVorIlsDme, sections::kNdb, sections::kWaypoint}) {
      Section section{type, kDirectCell, {}};
      // Cells count up from kCell. With deleteCells 2 there are six subsections across the three
      // sections, so All("delete ident") returns six positions.
      for (std::uint32_t cell = 0; cell < airport.deleteCells; ++cell) {
        section.subsections.push_back(OneRecord(kCell + cell, DeleteNavaidsRecord(airport)));
      }
      out.push_back(std::move(section));
    }
  }
  return out;
}

std::vector<Section> NavaidSections(const std::vector<Navaid>& navaids) {
  std::vector<Section> out;
  // This order fixes the output order, with each kind's index section right after its record
  // section.
  for (const std::uint16_t kind : {records::kVorIlsDme, records::kNdb, records::kMarker, records::kWaypoint}) {
    const NavaidLayout layout = LayoutOf(kind);
    Subsection chain{kCell, 0, {}};
    Subsection index{kCell, 0, {}};
    for (const Navaid& navaid : navaids) {
      // A navaid whose kind is not in this list matches no pass and produces nothing.
      if (navaid.kind != kind) continue;
      const std::uint32_t ident = IdentDword(navaid.ident, navaid.tag);
      const std::uint32_t region = RegionDword(navaid.region, navaid.airport);
      Chunk record = Record(kind, layout.size);
      PutIdents(record, "navaid", layout.identAt, ident, layout.regionAt, region);
      chain.data.Append(record);
      ++chain.records;
      Chunk entry;
      entry.PutZeros(kIcaoIndexEntrySize);
      // The index entry repeats the record's two dwords, at offsets 0 and 4.
      PutIdents(entry, "index", 0, ident, 4, region);
      index.data.Append(entry);
      ++index.records;
    }
    // A kind with no navaids produces no section, not an empty one.
    if (chain.records == 0) continue;
    // Each kind's section type is its record id.
    out.push_back({kind, kDirectCell, {std::move(chain)}});
    if (layout.indexSection != 0) out.push_back({layout.indexSection, kIcaoIndexClass, {std::move(index)}});
  }
  return out;
}

Section TerrainSection(std::size_t size, std::uint64_t seed, std::size_t at, std::uint32_t value) {
  Subsection data{kCell, 1, {}};
  data.data.bytes = BglLikeBytes(size, seed);
  // `at` + 4 must not pass `size`, because Set32 does not grow the bytes.
  data.data.Set32(at, value);
  data.data.MarkAt("chance value", at);
  return {sections::kVectorTerrain, kDirectCell, {std::move(data)}};
}

Section SceneryObjectSection(std::uint32_t count, std::uint64_t seed) {
  Subsection objects{kCell, count, {}};
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::vector<std::uint8_t> body = BglLikeBytes(0x3A, seed + i);
    // Each object gets a 4-byte header: id 0x0B and a 16-bit size of 4 + 0x3A = 0x3E, recorded as
    // a 2-byte number. Using seed + i gives every object a different body.
    objects.data.Put16(0x0B);
    objects.data.NumberHere(2);
    objects.data.Put16(static_cast<std::uint16_t>(4 + body.size()));
    objects.data.bytes.insert(objects.data.bytes.end(), body.begin(), body.end());
  }
  return {sections::kSceneryObjects, kDirectCell, {std::move(objects)}};
}

}  // namespace vorlane::examples
