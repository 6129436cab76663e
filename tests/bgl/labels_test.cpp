// The reader's labels on well-formed structured files: airports of each
// generation, navaids and their indexes, every type tag, data sections, the
// structure around them, and labels that do not depend on the order in which
// positions are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bgl/file_labeller.h"
#include "examples/scenery_layout.h"
#include "examples/scenery_records.h"
#include "scan/pack_ident.h"
#include "tests/bgl/label_checks.h"
#include "tests/bgl/labelled_file.h"

namespace vorlane {
namespace {

using bgl::FieldKind;
using bgl::HitClass;
using bgl::Label;
using bgl::Standing;
using examples::Airport;
using examples::Chunk;
using examples::Lay;
using examples::Navaid;
using examples::SceneryFile;
using examples::Section;
using testing::LabelledFile;

// One section of one subsection holding the chunk.
Section OneSubsection(std::uint32_t type, Chunk chunk) { return {type, 1, {{0x0301A2B4, 1, std::move(chunk)}}}; }

// Returns a's sections followed by b's, so a file laid from the result keeps both groups in that
// order; a is taken by value, so the caller's vector is left as it was.
std::vector<Section> Joined(std::vector<Section> a, const std::vector<Section>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One field label a test expects at a marked position; mark is used only to name the case in
// failure output.
struct ExpectedField {
  std::string mark;
  std::uint32_t sectionType;
  std::string record;
  std::string field;
  std::uint32_t offsetInRecord;  // 0: not checked
  Standing standing;
};

// Checks that the position is a Field hit with the expected section type, record, field and
// standing, and that testing::CheckLabel, given the file's bytes, returns an empty string for it.
void ExpectField(const SceneryFile& file, const LabelledFile& labelled, const ExpectedField& expected,
                 std::uint64_t position) {
  SCOPED_TRACE(expected.mark);
  const Label label = labelled.LabelOf(position);
  EXPECT_EQ(label.hitClass, HitClass::Field);
  EXPECT_EQ(label.sectionType, expected.sectionType);
  EXPECT_EQ(label.record, expected.record);
  EXPECT_EQ(label.field, expected.field);
  EXPECT_EQ(label.standing, expected.standing);
  // Cases whose record offset is not pinned down pass 0 here and skip only this check, not the
  // others.
  if (expected.offsetInRecord != 0) {
    // The offset within the record is the position minus the label's record start; with no record
    // offset the position itself is compared, so a missing offset fails unless the position equals
    // the expected one.
    EXPECT_EQ(position - label.recordOffset.value_or(0), expected.offsetInRecord);
  }
  // CheckLabel returns text only when it finds something to report about the label; the empty
  // string is the passing case.
  EXPECT_EQ(testing::CheckLabel(file.bytes, position, label), "");
}

// Each generation id lays the same airport, so only where its summary lives, how that summary
// stands and whether runway children are walked may differ.
TEST(BglLabels, AnAirportOfEachGenerationIsLabelledWhereItDefinesItself) {
  struct Generation {
    std::uint16_t id;
    std::uint32_t summarySection;
    Standing summaryStanding;
    bool walksChildren;
  };
  // Ids 0x3C and 0xAB put the summary in section 0xAA as Observed; 0x03 and 0x56 put it in 0x2C as
  // Public, and 0x03 alone leaves children unwalked.
  for (const Generation g : {Generation{0x03, 0x2C, Standing::Public, false}, {0x3C, 0xAA, Standing::Observed, true},
                             {0xAB, 0xAA, Standing::Observed, true}, {0x56, 0x2C, Standing::Public, true}}) {
    SCOPED_TRACE(g.id);
    // One runway carrying two ILS idents, and two delete cells, so the file holds every record
    // these checks mark.
    const SceneryFile file = Lay(examples::AirportSections(
        {.ident = "EDDF", .region = "ED", .generation = g.id, .runways = {{"EDDF", "EDDG"}}, .deleteCells = 2}));
    const LabelledFile labelled(file.bytes);
    // In the airport record the region dword follows the ident at 0x28 by 4 bytes (0x2C); in the
    // summary the same pair sits at 0x14 and 0x18.
    const std::vector<ExpectedField> fields = {
        {"airport ident", 0x03, "airport", "ident", 0x28, Standing::Public},
        {"airport region", 0x03, "airport", "region and airport", 0x2C, Standing::Public},
        {"summary ident", g.summarySection, "airport summary", "ident", 0x14, g.summaryStanding},
        {"summary region", g.summarySection, "airport summary", "region and airport", 0x18, g.summaryStanding},
        // The name list's size field holds 0, which says it fills its subsection.
        {"name list ident", 0x27, "name list", "ICAO list ident", 0, Standing::Observed},
        {"name list region", 0x27, "name list", "ICAO list region", 0, Standing::Observed},
    };
    for (const ExpectedField& field : fields) ExpectField(file, labelled, field, file.At(field.mark));

    // The ident dword is the packed ident times 32 plus the type tag in its low five bits, so tag
    // 1 gives PackIdent("EDDF") * 32 + 1, named airport.
    for (const char* mark : {"airport ident", "summary ident", "name list ident"}) {
      const Label label = labelled.LabelOf(file.At(mark));
      EXPECT_EQ(label.tag, 1u) << mark;
      EXPECT_EQ(label.tagName, "airport") << mark;
      EXPECT_EQ(label.value, PackIdent("EDDF") * 32 + 1) << mark;
    }
    // No airport was given, so the airport part of the region dword packs to 0 and has no text.
    const Label region = labelled.LabelOf(file.At("airport region"));
    EXPECT_EQ(region.region->packed, PackIdent("ED"));
    EXPECT_EQ(region.region->text, "ED");
    EXPECT_EQ(region.airport->packed, 0u);
    EXPECT_EQ(region.airport->text, "");
    // The airport record's id is the generation id itself.
    EXPECT_EQ(labelled.LabelOf(file.At("airport ident")).recordId, g.id);

    // The runway's ILS idents lie in a child record whose id no source
    // names: inside the airport record, on no field.
    const std::vector<std::uint64_t> ils = file.All("runway ILS");
    // Two ILS idents on the one runway, so two positions.
    ASSERT_EQ(ils.size(), 2u);
    // The ILS idents fall inside the airport record but on none of its fields, so they are Record
    // hits; a child id and offset appear only when the generation walks children.
    for (const Label& label : labelled.Labels(ils)) {
      EXPECT_EQ(label.hitClass, HitClass::Record);
      EXPECT_EQ(label.record, "airport");
      EXPECT_EQ(label.recordOffset, file.At("airport record"));
      if (g.walksChildren) {
        EXPECT_EQ(label.childId, examples::kRunwayChild);
        EXPECT_EQ(label.childOffset, file.At("runway"));
      } else {
        EXPECT_FALSE(label.childId);
      }
    }
  }
}

// With three delete cells, each of three sections gets three subsections, giving nine cells.
TEST(BglLabels, EachDeleteNavaidsCellIsLabelledInItsSectionAndSubsection) {
  const SceneryFile file = Lay(examples::AirportSections({.ident = "EDDF", .region = "ED", .deleteCells = 3}));
  const LabelledFile labelled(file.bytes);
  const std::vector<std::uint64_t> cells = file.All("delete ident");
  // 3 sections × 3 subsections = 9.
  ASSERT_EQ(cells.size(), 9u);
  const std::vector<Label> labels = labelled.Labels(cells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    // Cells come section by section: i / 3 picks 0x13, 0x17 or 0x22, and i % 3 is the subsection;
    // for example, i = 5 is section 0x17, subsection 2.
    const std::uint32_t sectionType = std::vector<std::uint32_t>{0x13, 0x17, 0x22}[i / 3];
    ExpectField(file, labelled, {"delete ident", sectionType, "delete navaids", "airport ident", 0x08, Standing::Observed},
                cells[i]);
    // Labelling all positions at once must give what labelling each one alone gives.
    EXPECT_EQ(labels[i], labelled.LabelOf(cells[i]));
    EXPECT_EQ(labels[i].subsection, i % 3);
    EXPECT_EQ(labels[i].recordId, 0xDB);
  }
}

// Each navaid's region dword lies 4 bytes after its ident, and its airport part names the airport
// the navaid belongs to, or none.
TEST(BglLabels, NavaidsAndTheirIcaoIndexesAreLabelledWithTheAirportTheyBelongTo) {
  const std::vector<Navaid> navaids = {
      {.kind = 0x13, .ident = "FFM", .tag = 2, .region = "ED", .airport = ""},
      {.kind = 0x17, .ident = "FW", .tag = 3, .region = "ED", .airport = "EDDF"},
      {.kind = 0x18, .ident = "OM", .tag = 0, .region = "ED", .airport = "EDDF"},
      {.kind = 0x22, .ident = "DF41", .tag = 6, .region = "LK", .airport = "EDDF"},
  };
  const SceneryFile file = Lay(examples::NavaidSections(navaids));
  const LabelledFile labelled(file.bytes);
  const std::vector<std::uint64_t> idents = file.All("navaid ident");
  const std::vector<std::uint64_t> regions = file.All("navaid region");
  ASSERT_EQ(idents.size(), 4u);
  // Idents lie at 0x20 in VOR and NDB records and at 0x14 in marker and waypoint records, in the
  // order the navaids were given.
  const std::vector<ExpectedField> records = {
      {"VOR", 0x13, "VOR, ILS or DME", "ident", 0x20, Standing::Public},
      {"NDB", 0x17, "NDB", "ident", 0x20, Standing::Public},
      {"marker", 0x18, "marker", "ident", 0x14, Standing::Public},
      {"waypoint", 0x22, "waypoint", "ident", 0x14, Standing::Public},
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    ExpectField(file, labelled, records[i], idents[i]);
    ExpectedField region = records[i];
    region.field = "region and airport";
    // The region dword lies 4 bytes after the ident, so its offset is the ident's plus 4.
    region.offsetInRecord += 4;
    ExpectField(file, labelled, region, regions[i]);
    const Label label = labelled.LabelOf(regions[i]);
    EXPECT_EQ(label.region->text, navaids[i].region);
    EXPECT_EQ(label.airport->text, navaids[i].airport);
    // The packed airport must match PackIdent of the text, including for the empty airport of the
    // VOR.
    EXPECT_EQ(label.airport->packed, PackIdent(navaids[i].airport));
  }

  // Markers have no ICAO index.
  const std::vector<std::uint64_t> indexIdents = file.All("index ident");
  const std::vector<std::uint64_t> indexRegions = file.All("index region");
  // Four navaids less the marker leave three index entries.
  ASSERT_EQ(indexIdents.size(), 3u);
  // The index sections follow the indexed navaids in order: VOR, NDB, waypoint.
  const std::vector<std::uint32_t> indexSections = {0x28, 0x29, 0x2A};
  for (std::size_t i = 0; i < indexSections.size(); ++i) {
    ExpectField(file, labelled, {"index", indexSections[i], "ICAO index entry", "ident", 0, Standing::Public},
                indexIdents[i]);
    ExpectField(file, labelled,
                {"index", indexSections[i], "ICAO index entry", "region and airport", 0, Standing::Public},
                indexRegions[i]);
    // An index entry starts with its ident, so the record offset is the ident's own position.
    EXPECT_EQ(labelled.LabelOf(indexIdents[i]).recordOffset, indexIdents[i]);
  }
  // The third index entry belongs to the waypoint DF41, whose airport is EDDF.
  EXPECT_EQ(labelled.LabelOf(indexRegions[2]).airport->text, "EDDF");
}

// The type tag is five bits wide, so 32 waypoints cover every value it can take.
TEST(BglLabels, EveryTypeTagIsNamedAndOnlyTacanRestsOnAnObservation) {
  std::vector<Navaid> waypoints;
  for (std::uint32_t tag = 0; tag < 32; ++tag) {
    waypoints.push_back({.kind = 0x22, .ident = "WPT", .tag = tag, .region = "ED", .airport = ""});
  }
  const SceneryFile file = Lay(examples::NavaidSections(waypoints));
  const std::vector<Label> labels = LabelledFile(file.bytes).Labels(file.All("navaid ident"));
  ASSERT_EQ(labels.size(), 32u);
  // Tags 0, 7 and 11 to 31 are absent from this table and must be named unknown.
  const std::vector<std::pair<std::uint32_t, std::string>> named = {
      {1, "airport"},  {2, "VOR or ILS"}, {3, "NDB"},     {4, "terminal NDB"}, {5, "waypoint"},
      {6, "terminal waypoint"}, {8, "localizer"}, {9, "runway"}, {10, "TACAN"},
  };
  for (std::uint32_t tag = 0; tag < 32; ++tag) {
    const auto name = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == tag; });
    EXPECT_EQ(labels[tag].tag, tag);
    EXPECT_EQ(labels[tag].tagName, name == named.end() ? "unknown" : name->second) << tag;
    // Only tag 10, TACAN, is Observed; every other tag, unknown ones included, is Public.
    EXPECT_EQ(labels[tag].standing, tag == 10 ? Standing::Observed : Standing::Public) << tag;
  }
}

// The region takes the low 11 bits of the dword and the airport ident the bits above them; even
// 2085136 << 11 still fits in 32 bits.
TEST(BglLabels, ARegionOrAirportBeyondWhatPackingMakesHasNoText) {
  const SceneryFile laid = Lay(examples::NavaidSections({{.kind = 0x22, .ident = "WPT", .tag = 5, .region = "ED", .airport = ""}}));
  const std::uint64_t at = laid.At("navaid region");
  // The largest two-character region is 1443, the largest ident 2085135.
  const struct {
    std::uint32_t value;
    std::string region;
    std::string airport;
  } cases[] = {
      {PackIdent("LK"), "LK", ""},
      {1443u | 2085135u << 11, "ZZ", "ZZZZ"},
      {1444u | 2085136u << 11, "", ""},
      {PackIdent("K") | PackIdent("A") << 11, " K", "A"},
  };
  // Each case overwrites the region dword in a fresh copy of the laid file, so no case sees
  // another's value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SceneryFile file = laid;
    examples::SetNumber(file.bytes, {at, 4}, c.value);
    const Label label = LabelledFile(file.bytes).LabelOf(at);
    // The position must still count as the region-and-airport field, so only the text is being
    // tested.
    ASSERT_EQ(label.fieldKind, FieldKind::RegionAndAirport);
    EXPECT_EQ(label.region->text, c.region);
    EXPECT_EQ(label.airport->text, c.airport);
  }
}

// A chance value in terrain, a well-formed-looking record in an uncertain section, and zeros in an
// unknown section must all be Data with no record offset.
TEST(BglLabels, DataSectionsHoldChanceValuesAndAnUncertainSectionIsNeverWalked) {
  // Bytes laid out as a record with an ident at +0x1F, as one source
  // describes a TACAN record.
  Chunk uncertain = examples::Record(0xA0, 0x30);
  // A tag-10 ident at the unaligned offset 0x1F; if section 0xA0 were walked as records, this
  // would become a field hit.
  uncertain.Set32(0x1F, examples::IdentDword("EDDF", 10));
  uncertain.MarkAt("uncertain ident", 0x1F);
  Chunk unknown;
  unknown.PutZeros(32);
  unknown.MarkAt("unknown", 8);
  // Section 0xA0 keeps the Uncertain standing, and 0x30 keeps the name unknown.
  const SceneryFile file =
      Lay({examples::TerrainSection(512, 7, 100, PackIdent("EDDF") * 32), examples::SceneryObjectSection(2, 3),
           OneSubsection(0xA0, uncertain), OneSubsection(0x30, unknown)});
  const LabelledFile labelled(file.bytes);
  const struct {
    std::uint64_t position;
    std::uint32_t sectionType;
    std::string section;
    Standing standing;
  } cases[] = {
      {file.At("chance value"), 0x65, "vector terrain", Standing::Public},
      {file.At("uncertain ident"), 0xA0, "TACAN or photo terrain", Standing::Uncertain},
      {file.At("unknown"), 0x30, "unknown", Standing::Public},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const Label label = labelled.LabelOf(c.position);
    EXPECT_EQ(label.hitClass, HitClass::Data);
    EXPECT_EQ(label.sectionType, c.sectionType);
    EXPECT_EQ(label.section, c.section);
    EXPECT_EQ(label.subsection, 0u);
    EXPECT_EQ(label.standing, c.standing);
    EXPECT_FALSE(label.recordOffset);
  }
  // Every window of the scenery objects is data, whatever its bytes.
  const std::uint64_t table = bgl::Le32(file.bytes.data() + bgl::kHeaderSize + bgl::kSectionPointerSize + 12);
  const std::uint64_t objects = bgl::Le32(file.bytes.data() + table + 8);
  const std::uint64_t objectsEnd = objects + bgl::Le32(file.bytes.data() + table + 12);
  // Every window that starts inside the object data and ends inside it counts.
  for (std::uint64_t p = objects; p + 4 <= objectsEnd; ++p) {
    EXPECT_EQ(labelled.LabelOf(p).section, "scenery objects") << p;
  }
}

// The first section is retyped 0x20 and its subsection count is raised to 2, while its table still
// holds one entry; a position inside that table must be boundary data, not a structure complaint.
TEST(BglLabels, SectionsWithATableOfTheirOwnAreDataThere) {
  // A boundary section's table has its own layout: it is not walked, and its
  // count and size need not agree.
  const SceneryFile laid = Lay(examples::AirportSections({.ident = "EDDF", .region = "ED"}));
  std::vector<std::uint8_t> bytes = laid.bytes;
  examples::SetNumber(bytes, {bgl::kHeaderSize, 4}, 0x20);
  examples::SetNumber(bytes, {bgl::kHeaderSize + 8, 4}, 2);  // two subsections in a table of one entry
  const std::uint64_t table = bgl::Le32(bytes.data() + bgl::kHeaderSize + 12);
  const Label label = LabelledFile(bytes).LabelOf(table + 4);
  EXPECT_EQ(label.hitClass, HitClass::Data);
  EXPECT_EQ(label.section, "boundary");
}

TEST(BglLabels, TheStructureAroundTheRecordsIsLabelledAsSuch) {
  std::vector<Section> sections = examples::AirportSections({.ident = "EDDF", .region = "ED", .deleteCells = 2});
  // Only the first navaid section, the waypoints, is added, holding two waypoints side by side in
  // one subsection.
  sections.push_back(examples::NavaidSections({{.kind = 0x22, .ident = "AB", .tag = 5, .region = "ED", .airport = ""},
                                               {.kind = 0x22, .ident = "CD", .tag = 5, .region = "ED", .airport = ""}})
                         .front());
  SceneryFile file = Lay(sections);
  file.bytes.insert(file.bytes.end(), 8, 0);  // bytes no section covers
  const LabelledFile labelled(file.bytes);
  const std::uint64_t second = bgl::kHeaderSize + bgl::kSectionPointerSize;
  // Two pointers beyond the second is the fourth section pointer; its dword at 12 is the table of
  // section 0x13, whose entries here are 16 bytes apart.
  const std::uint64_t deleteTable = bgl::Le32(file.bytes.data() + second + 2 * bgl::kSectionPointerSize + 12);
  const std::vector<std::uint64_t> cells = file.All("delete ident");
  const std::vector<std::uint64_t> waypoints = file.All("navaid ident");
  const struct {
    std::string what;
    std::uint64_t position;
    bgl::Detail detail;
    std::optional<std::uint32_t> sectionType;
    std::optional<std::uint32_t> subsection;
  } cases[] = {
      {"header", 0x10, bgl::Detail::FileHeader, {}, {}},
      {"header's end", bgl::kHeaderSize - 4, bgl::Detail::FileHeader, {}, {}},
      {"second section pointer", second + 4, bgl::Detail::SectionPointers, 0x2C, {}},
      {"second entry of a subsection table", deleteTable + 16, bgl::Detail::SubsectionTable, 0x13, 1},
      {"a cell's last bytes and the next cell's first", cells[0] + 6, bgl::Detail::CrossesEnd, 0x13, 0},
      {"the end of one waypoint and the start of the next", waypoints[0] + 0x0E, bgl::Detail::CrossesEnd, 0x22, 0},
      {"after the last table", file.bytes.size() - 4, bgl::Detail::NoSection, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Label label = labelled.LabelOf(c.position);
    EXPECT_EQ(label.hitClass, HitClass::Structure);
    EXPECT_EQ(label.detail, c.detail);
    EXPECT_EQ(label.sectionType, c.sectionType);
    EXPECT_EQ(label.subsection, c.subsection);
  }
  // A window crossing from one waypoint into the next keeps the first waypoint's start, 0x14
  // before its ident.
  EXPECT_EQ(labelled.LabelOf(waypoints[0] + 0x0E).recordOffset, waypoints[0] - 0x14);

  // An empty package's placeholder: a header and no section.
  const SceneryFile empty = Lay({});
  // A package with no section is only a header, so every window in it must be labelled FileHeader.
  ASSERT_EQ(empty.bytes.size(), 0x38u);
  const LabelledFile placeholder(empty.bytes);
  for (std::uint64_t p = 0; p + 4 <= empty.bytes.size(); ++p) {
    EXPECT_EQ(placeholder.LabelOf(p).detail, bgl::Detail::FileHeader) << p;
  }
}

TEST(BglLabels, BytesOfAKnownRecordOffItsFieldsAreRecord) {
  // Record id 0x99 has no name, yet its bytes must stay Record, with its id, rather than Data.
  Chunk chain = examples::Record(0x99, 0x20);  // a record no source names
  chain.MarkAt("unknown record", 0x10);
  // A summary of 64 bytes with its ident at 0x14, the usual ident offset: because of its size, the
  // ident is not labelled as a field.
  Chunk summary = examples::Record(0xAA, 64);  // a summary of an unexpected size
  summary.Set32(0x14, examples::IdentDword("EDDF", 1));
  summary.MarkAt("odd summary ident", 0x14);
  // The summary follows the unknown record in the same subsection, so it is reached only by
  // stepping over the unknown record.
  chain.Append(summary);
  std::vector<Section> sections = examples::AirportSections({.ident = "EDDF", .region = "ED"});
  sections.push_back(OneSubsection(0xAA, chain));
  const SceneryFile file = Lay(sections);
  const LabelledFile labelled(file.bytes);
  const struct {
    std::string what;
    std::uint64_t position;
    std::string record;
    std::optional<std::uint16_t> recordId;
  } cases[] = {
      {"the airport record's header", file.At("airport record"), "airport", 0x56},
      {"one byte past a field", file.At("airport ident") + 1, "airport", 0x56},
      {"between two fields", file.At("airport record") + 0x10, "airport", 0x56},
      {"an unknown record", file.At("unknown record"), "unknown", 0x99},
      {"a summary not of its size", file.At("odd summary ident"), "airport summary", 0xAA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Label label = labelled.LabelOf(c.position);
    EXPECT_EQ(label.hitClass, HitClass::Record);
    EXPECT_EQ(label.record, c.record);
    EXPECT_EQ(label.recordId, c.recordId);
    EXPECT_TRUE(label.field.empty());
  }
}

// Setting kWideCells on every section makes the file larger, yet each marked position must get the
// same field, record, section, subsection and value.
TEST(BglLabels, WideCellIdsChangeNoLabel) {
  std::vector<Section> sections = examples::AirportSections({.ident = "EDDF", .region = "ED", .deleteCells = 2});
  const SceneryFile narrow = Lay(sections);
  for (Section& section : sections) section.flags |= bgl::kWideCells;
  const SceneryFile wide = Lay(sections);
  ASSERT_GT(wide.bytes.size(), narrow.bytes.size());
  const LabelledFile narrowFile(narrow.bytes);
  const LabelledFile wideFile(wide.bytes);
  for (const char* mark : {"airport ident", "summary region", "name list ident", "delete ident"}) {
    // Marks are matched by index, which relies on both files yielding each mark's positions in the
    // same order.
    for (std::size_t i = 0; i < narrow.All(mark).size(); ++i) {
      const Label a = narrowFile.LabelOf(narrow.All(mark)[i]);
      const Label b = wideFile.LabelOf(wide.All(mark)[i]);
      EXPECT_EQ(b.hitClass, HitClass::Field) << mark;
      EXPECT_EQ(std::tie(a.field, a.record, a.sectionType, a.subsection, a.value),
                std::tie(b.field, b.record, b.sectionType, b.subsection, b.value))
          << mark;
    }
  }
}

// Every position of a file of every kind of section, asked of one labeller
// in ascending order, in descending order, and each of a fresh labeller.
TEST(BglLabels, EveryPositionGetsTheSameLabelInAnyOrder) {
  // Airport sections, navaid sections and a terrain section together, so that every kind of hit
  // occurs somewhere.
  std::vector<Section> sections = Joined(
      examples::AirportSections({.ident = "EDDF", .region = "ED", .generation = 0xAB, .runways = {{"EDDF", ""}, {"", "IFRA"}}}),
      examples::NavaidSections({{.kind = 0x13, .ident = "FFM", .tag = 2, .region = "ED", .airport = "EDDF"},
                                {.kind = 0x22, .ident = "DF41", .tag = 6, .region = "ED", .airport = "EDDF"}}));
  sections.push_back(examples::TerrainSection(64, 1, 8, 0));
  const SceneryFile file = Lay(sections);
  const LabelledFile labelled(file.bytes);
  std::vector<std::uint64_t> positions;
  // Positions start at 0 and step by 1, so below, ascending[p] belongs to position p.
  for (std::uint64_t p = 0; p + 4 <= file.bytes.size(); ++p) positions.push_back(p);
  const std::vector<Label> ascending = labelled.Labels(positions);
  std::vector<std::uint64_t> reversed(positions.rbegin(), positions.rend());
  std::vector<Label> descending = labelled.Labels(reversed);
  // Reversing the descending labels lines each one up with its position again.
  std::reverse(descending.begin(), descending.end());
  std::size_t fields = 0;
  for (std::uint64_t p : positions) {
    SCOPED_TRACE(p);
    EXPECT_EQ(ascending[p], labelled.LabelOf(p));
    EXPECT_EQ(ascending[p], descending[p]);
    EXPECT_EQ(testing::CheckLabel(file.bytes, p, ascending[p]), "");
    // Runway ILS idents and terrain values count as Record or Data, not as fields, so they add
    // nothing here.
    fields += ascending[p].hitClass == HitClass::Field;
  }
  // The airport, its summary and name list, two navaids and their index
  // entries: an ident and a region dword each.
  EXPECT_EQ(fields, 14u);
}

// These are the class names the JSON output and the listing print.
TEST(BglLabels, ClassNamesAreTheOnesTheOutputShows) {
  EXPECT_EQ(bgl::ClassName(HitClass::Field), "field");
  EXPECT_EQ(bgl::ClassName(HitClass::Record), "record");
  EXPECT_EQ(bgl::ClassName(HitClass::Data), "data");
  EXPECT_EQ(bgl::ClassName(HitClass::Structure), "structure");
  EXPECT_EQ(bgl::ClassName(HitClass::Damaged), "damaged");
  EXPECT_EQ(bgl::ClassName(HitClass::NotBgl), "not-bgl");
}

}  // namespace
}  // namespace vorlane
