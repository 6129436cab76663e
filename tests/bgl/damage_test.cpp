// Files that are not what they claim: without the magic or a readable
// header, with sizes, counts and offsets that leave their containers, cut
// short at every length, corrupted field by field, and files whose reads fail
// or that shrink while they are labelled.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "bgl/file_labeller.h"
#include "examples/scenery_layout.h"
#include "examples/scenery_records.h"
#include "examples/synthetic_scenery.h"
#include "tests/bgl/label_checks.h"
#include "tests/bgl/labelled_file.h"
#include "tests/support/fault_hooks.h"

namespace vorlane {
namespace {

using bgl::Detail;
using bgl::HitClass;
using bgl::Label;
using examples::SceneryFile;
using testing::LabelledFile;

// An airport of the newest generation with a runway and two cells, and two
// waypoints with their index: every kind of record chain, list and table.
SceneryFile SmallFile() {
  // The tests below reach sections by index (0 the airport, 2 its name list, 3 the cells, 6 the
  // waypoints, 7 their index), so changing the order or number of sections made here moves what
  // those indices point at.
  std::vector<examples::Section> sections =
      examples::AirportSections({.ident = "EDDF", .region = "ED", .runways = {{"EDDF", "EDDG"}}, .deleteCells = 2});
  // The navaid sections go after every airport section, so the airport's sections keep the low
  // indices.
  for (examples::Section& section :
       examples::NavaidSections({{.kind = 0x22, .ident = "DF41", .tag = 6, .region = "ED", .airport = "EDDF"},
                                 {.kind = 0x22, .ident = "DF42", .tag = 6, .region = "ED", .airport = "EDDF"}})) {
    sections.push_back(std::move(section));
  }
  // Lay gives the bytes together with the marked positions that At and All look up and the list of
  // sizes, counts and offsets it wrote.
  return examples::Lay(sections);
}

// The position of section i's pointer field at `field` (8 count, 12 table
// offset, 16 table size), and of the fields of its subsection j's entry (4
// record count, 8 data offset, 12 data size).
std::uint64_t PointerField(std::uint32_t section, std::uint32_t field) {
  // For example, section 2's table offset lies at kHeaderSize + 2 * kSectionPointerSize + 12.
  return bgl::kHeaderSize + section * bgl::kSectionPointerSize + field;
}
std::uint64_t EntryField(const std::vector<std::uint8_t>& bytes, std::uint32_t section, std::uint32_t entry,
                         std::uint32_t field) {
  // The table offset is read from the bytes passed in, so the cases pass the unchanged file to
  // find a field before they change it. For example, entry 1's data offset lies at the table
  // offset + 16 + 8.
  return bgl::Le32(bytes.data() + PointerField(section, 12)) + entry * 16 + field;
}

// Every position where a whole dword fits. Writing p + 4 <= size rather than p <= size - 4 keeps a
// file shorter than four bytes from wrapping round, and such a file gives no positions at all.
std::vector<std::uint64_t> AllPositions(std::uint64_t size) {
  std::vector<std::uint64_t> positions;
  for (std::uint64_t p = 0; p + 4 <= size; ++p) positions.push_back(p);
  return positions;
}

TEST(BglDamage, FilesWithoutAReadableHeaderAreNotBgl) {
  const SceneryFile file = SmallFile();
  const struct {
    std::string what;
    std::uint64_t at;
    std::uint32_t value;
    Detail detail;
  } cases[] = {
      {"no magic", 0, 0x19920202, Detail::NoMagic},
      {"another header size", bgl::kHeaderSizeAt, 0x40, Detail::BadHeader},
      {"no second magic", bgl::kSecondMagicAt, 0, Detail::BadHeader},
      {"section pointers beyond the file", bgl::kSectionCountAt, static_cast<std::uint32_t>(file.bytes.size() / 20),
       Detail::SectionsBeyondFile},
      {"as many sections as a count can hold", bgl::kSectionCountAt, 0xFFFFFFFF, Detail::SectionsBeyondFile},
  };
  // Each case changes one dword of a fresh copy. A section count of size / 20 makes the pointer
  // table reach past the end of the file, and so does the largest count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = file.bytes;
    examples::SetNumber(bytes, {c.at, 4}, c.value);
    // The first dword, an airport field and the last dword all get the same label, because a file
    // without a readable header is not labelled position by position.
    for (const Label& label : LabelledFile(bytes).Labels({0, file.At("airport ident"), file.bytes.size() - 4})) {
      EXPECT_EQ(label.hitClass, HitClass::NotBgl);
      EXPECT_EQ(label.detail, c.detail);
    }
  }
  // A file of another format, and a header cut short.
  const std::vector<std::uint8_t> other = examples::BglLikeBytes(256, 1);
  EXPECT_EQ(LabelledFile(other).LabelOf(100).detail, Detail::NoMagic);
  // The first 0x20 bytes keep the magic but not the whole header, so the detail is BadHeader
  // rather than NoMagic.
  const std::vector<std::uint8_t> cut(file.bytes.begin(), file.bytes.begin() + 0x20);
  EXPECT_EQ(LabelledFile(cut).LabelOf(0x10).detail, Detail::BadHeader);
  // The label still carries the stored dword.
  EXPECT_EQ(LabelledFile(other).LabelOf(100).value, bgl::Le32(other.data() + 100));
}

TEST(BglDamage, SizesAndOffsetsThatLeaveTheirContainerMakeTheHitsAroundThemDamaged) {
  const SceneryFile file = SmallFile();
  const std::uint64_t airport = file.At("airport record");
  // The position nameListEntry + 8, used by the name list cases, is the name list ident itself.
  const std::uint64_t nameListEntry = file.At("name list ident") - 8;
  // This is where the name list's data begins: the data offset of the first entry in section 2.
  const std::uint64_t nameList = bgl::Le32(file.bytes.data() + EntryField(file.bytes, 2, 0, 8));
  const std::vector<std::uint64_t> cells = file.All("delete ident");
  const std::vector<std::uint64_t> waypoints = file.All("navaid ident");
  // The start of the second waypoint's record. Its size dword sits two bytes in, after the 16-bit
  // record id, which is why the cases write at record + 2.
  const std::uint64_t waypoint2 = waypoints[1] - bgl::kPointIdentAt;
  const struct {
    std::string what;
    examples::Number field;
    std::uint32_t value;
    std::uint64_t position;
    Detail detail;
  } cases[] = {
      {"a subsection table beyond the file", {PointerField(0, 12), 4}, 0xFFFFFFF0, file.At("airport ident"),
       Detail::BadTable},
      {"a table larger than its count", {PointerField(0, 16), 4}, 32, file.At("airport ident"), Detail::BadTable},
      {"a count larger than its table", {PointerField(0, 8), 4}, 2, file.At("airport ident"), Detail::BadTable},
      {"subsection data beyond the file", {EntryField(file.bytes, 0, 0, 12), 4}, 0xFFFFFF00, file.At("airport ident"),
       Detail::BadSubsection},
      {"a record smaller than its header", {airport + 2, 4}, 5, file.At("airport ident"), Detail::BadRecord},
      {"a record larger than its subsection", {airport + 2, 4}, 0x7FFFFFFF, file.At("airport ident"),
       Detail::BadRecord},
      {"a runway that does not end where the airport does", {file.At("runway") + 2, 4}, 0x1F,
       file.At("airport ident"), Detail::BadRecord},
      {"an ICAO list beyond the name list", {nameList + bgl::kNameListCountsAt + 10, 2}, 0xFFFF,
       nameListEntry + 8, Detail::BadRecord},
      {"an ICAO list inside the name list's header", {nameList + bgl::kNameListOffsetsAt + 20, 4}, 4,
       nameListEntry + 8, Detail::BadRecord},
      {"an index not of whole entries", {EntryField(file.bytes, 7, 0, 12), 4}, 23, file.All("index ident")[1],
       Detail::BadSubsection},
      {"two cells that claim the same bytes", {EntryField(file.bytes, 3, 1, 8), 4},
       static_cast<std::uint32_t>(cells[0] - 8), cells[0], Detail::Overlap},
      {"a record that ends after its subsection", {waypoint2 + 2, 4}, 0x25, waypoints[1], Detail::BadRecord},
  };
  // Besides giving the expected class and detail, each damaged label must also keep every rule
  // that CheckLabel tests.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = file.bytes;
    examples::SetNumber(bytes, c.field, c.value);
    const Label label = LabelledFile(bytes).LabelOf(c.position);
    EXPECT_EQ(label.hitClass, HitClass::Damaged);
    EXPECT_EQ(label.detail, c.detail);
    EXPECT_EQ(testing::CheckLabel(bytes, c.position, label), "");
  }

  // Records before a broken one keep their labels.
  std::vector<std::uint8_t> bytes = file.bytes;
  // Only the second waypoint's size is broken, so the first waypoint, which comes before it in the
  // same chain, still labels as a field.
  examples::SetNumber(bytes, {waypoint2 + 2, 4}, 0x25);
  EXPECT_EQ(LabelledFile(bytes).LabelOf(waypoints[0]).hitClass, HitClass::Field);
}

// Cutting a file short never makes a field of anything that is not one in
// the whole file, and every label holds what every label must.
TEST(BglDamage, AFileCutShortAtEveryLengthInventsNoField) {
  const SceneryFile file = SmallFile();
  // AllPositions yields 0, 1, 2 and so on in order, so whole[p] is the label of position p in the
  // complete file.
  const std::vector<Label> whole = LabelledFile(file.bytes).Labels(AllPositions(file.bytes.size()));
  for (std::size_t length = 0; length <= file.bytes.size(); ++length) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    std::vector<std::uint64_t> positions = AllPositions(length);
    positions.push_back(length);  // and one whose bytes lie beyond the end
    const std::vector<Label> labels = LabelledFile(bytes).Labels(positions);
    // The CheckLabel assert runs first, and it matters: a label at the position past the end can
    // never pass as a field. That keeps whole[positions[i]] in range even when length equals the
    // full size, where whole has only size - 3 entries.
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::string broken = testing::CheckLabel(bytes, positions[i], labels[i]);
      ASSERT_EQ(broken, "") << positions[i];
      if (labels[i].hitClass == HitClass::Field) {
        ASSERT_EQ(labels[i], whole[positions[i]]) << positions[i];
      }
    }
  }
}

TEST(BglDamage, EverySizeCountAndOffsetSetToABoundaryValueGivesSoundLabels) {
  const SceneryFile file = SmallFile();
  const auto size = static_cast<std::uint32_t>(file.bytes.size());
  const std::vector<std::uint64_t> positions = AllPositions(file.bytes.size());
  ASSERT_GT(file.numbers.size(), 50u);
  for (const examples::Number& number : file.numbers) {
    const std::uint32_t original = number.width == 2 ? bgl::Le16(file.bytes.data() + number.position)
                                                     : bgl::Le32(file.bytes.data() + number.position);
    // The arithmetic is unsigned, so original - 1 wraps to 0xFFFFFFFF when the original is 0, and
    // size + 1 and the largest values go past every offset in the file.
    for (const std::uint32_t value : {0u, 1u, 5u, 6u, 7u, 20u, original - 1, original + 1, size - 1, size, size + 1,
                                      0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      std::vector<std::uint8_t> bytes = file.bytes;
      examples::SetNumber(bytes, number, value);
      const std::vector<Label> labels = LabelledFile(bytes).Labels(positions);
      for (std::size_t p = 0; p < positions.size(); ++p) {
        // Since positions[p] == p, passing p checks the label of that same position.
        ASSERT_EQ(testing::CheckLabel(bytes, p, labels[p]), "")
            << "field at " << number.position << " set to " << value << ", position " << p;
      }
    }
  }
}

TEST(BglDamage, AReadThatFailsGivesALabelThatSaysSo) {
  // The waypoints' records moved behind every table, so that reads can fail
  // there while the header and tables stay readable.
  SceneryFile file = SmallFile();
  // The first entry in the waypoints' subsection table. Its data offset is at + 8 and its data
  // size at + 12.
  const std::uint64_t entry = EntryField(file.bytes, 6, 0, 0);
  const std::uint64_t from = bgl::Le32(file.bytes.data() + entry + 8);
  const std::uint64_t length = bgl::Le32(file.bytes.data() + entry + 12);
  // The copy starts at the old end of the file. The first copy stays where it was, but nothing
  // points to it once the offset is changed.
  const auto moved = static_cast<std::uint32_t>(file.bytes.size());
  file.bytes.insert(file.bytes.end(), file.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    file.bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
  examples::SetNumber(file.bytes, {entry + 8, 4}, moved);
  // The ident keeps its distance from the start of the records, so it moves by the same amount the
  // records moved.
  const std::uint64_t waypoint = moved + (file.At("navaid ident") - from);
  const LabelledFile labelled(file.bytes);
  // Without faults the moved waypoint must label as a field. Otherwise the cases below would not
  // show that the failed read causes the change.
  ASSERT_EQ(labelled.LabelOf(waypoint).hitClass, HitClass::Field);

  const struct {
    std::string what;
    std::uint64_t failsAt;
    std::uint64_t position;
    HitClass hitClass;
    Detail detail;
  } cases[] = {
      {"every read", 0, file.At("airport ident"), HitClass::NotBgl, Detail::ReadFailed},
      {"reads of the moved records", moved, waypoint, HitClass::Damaged, Detail::ReadFailed},
      {"reads of the moved records, a hit before them", moved, file.At("airport ident"), HitClass::Field,
       Detail::None},
      {"reads of the last table", moved - 4, file.At("airport ident"), HitClass::Damaged, Detail::ReadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FaultPlan plan;
    plan.path = labelled.path();
    plan.readFailsAt = c.failsAt;
    // The faults are set up before the file is opened, and each case gets a fresh labeller, so
    // nothing read in an earlier case is reused.
    const testing::ScopedFaults faults(plan);
    const File opened = OpenForReading(labelled.path());
    bgl::FileLabeller labeller(opened, labelled.size());
    const Label label = labeller.LabelAt(c.position);
    EXPECT_EQ(label.hitClass, c.hitClass);
    EXPECT_EQ(label.detail, c.detail);
  }
}

TEST(BglDamage, AFileThatShrankAfterItsScanGivesLabelsThatSaySo) {
  // Larger than one block, so that the cells far into the file are read
  // again after the tables.
  const SceneryFile file = examples::Lay(examples::AirportSections({.ident = "EDDF", .region = "ED", .deleteCells = 1681}));
  // More than two blocks, so cutting the file to one block leaves the last cells well past the new
  // end.
  ASSERT_GT(file.bytes.size(), 2 * bgl::BlockReader::kBlockSize);
  const LabelledFile labelled(file.bytes);
  const std::vector<std::uint64_t> cells = file.All("delete ident");
  // The labeller keeps the size it was given. Bytes missing below that size therefore count as
  // shrinkage, not as a position outside the file.
  bgl::FileLabeller labeller(labelled.file(), labelled.size());
  EXPECT_EQ(labeller.LabelAt(file.At("airport ident")).hitClass, HitClass::Field);
  std::filesystem::resize_file(testing::FsPath(labelled.path()), bgl::BlockReader::kBlockSize);
  EXPECT_EQ(labeller.LabelAt(cells.front()).hitClass, HitClass::Field);
  const Label beyond = labeller.LabelAt(cells.back());
  EXPECT_EQ(beyond.hitClass, HitClass::Damaged);
  EXPECT_EQ(beyond.detail, Detail::FileShrank);
  // The dword past the new end cannot be read, so the label carries no value.
  EXPECT_FALSE(beyond.value);

  // Shrunk before its first hit: not even the header is there.
  std::filesystem::resize_file(testing::FsPath(labelled.path()), 0);
  // A new labeller with the old size over an empty file cannot even read the header, so it reports
  // FileShrank rather than NoMagic.
  const Label none = bgl::FileLabeller(labelled.file(), labelled.size()).LabelAt(file.At("airport ident"));
  EXPECT_EQ(none.hitClass, HitClass::NotBgl);
  EXPECT_EQ(none.detail, Detail::FileShrank);
}

}  // namespace
}  // namespace vorlane
