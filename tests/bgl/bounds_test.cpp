// The work one file can cause: its hits are labelled in one walk however
// many there are, and a hostile file's counts and tiny records cost no more
// than reading the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "bgl/file_labeller.h"
#include "examples/scenery_layout.h"
#include "examples/scenery_records.h"
#include "tests/bgl/labelled_file.h"
#include "tests/support/fault_hooks.h"

namespace vorlane {
namespace {

using bgl::HitClass;
using bgl::Label;
using testing::LabelledFile;

// Labels the positions in order with one labeller of the file as `size`
// bytes long, counting the reads of the file.
std::vector<Label> LabelCountingReads(const std::string& path, std::uint64_t size,
                                      const std::vector<std::uint64_t>& positions, int& reads) {
  reads = 0;
  testing::FaultPlan plan;
  plan.path = path;
  plan.onRead = [&](std::uint64_t) { ++reads; };
  const testing::ScopedFaults faults(plan);
  const File file = OpenForReading(path);
  bgl::FileLabeller labeller(file, size);
  std::vector<Label> labels;
  for (const std::uint64_t position : positions) labels.push_back(labeller.LabelAt(position));
  return labels;
}

// A few reads for each block of the file: its tables once, its records once.
int ReadsForOneWalk(std::uint64_t size) { return 3 * static_cast<int>(size / bgl::BlockReader::kBlockSize + 1); }

TEST(BglBounds, AnAirportFileWithFiveThousandHitsIsWalkedOnce) {
  // As real files of the newest generation: 1,681 cells in each navaid section.
  const examples::SceneryFile file =
      examples::Lay(examples::AirportSections({.ident = "EDDF", .region = "ED", .deleteCells = 1681}));
  std::vector<std::uint64_t> hits = file.All("delete ident");
  for (const char* mark : {"airport ident", "summary ident", "name list ident"}) hits.push_back(file.At(mark));
  std::sort(hits.begin(), hits.end());
  ASSERT_EQ(hits.size(), 5046u);

  const LabelledFile labelled(file.bytes);
  int reads = 0;
  const std::vector<Label> labels = LabelCountingReads(labelled.path(), labelled.size(), hits, reads);
  for (const Label& label : labels) ASSERT_EQ(label.hitClass, HitClass::Field);
  EXPECT_LE(reads, ReadsForOneWalk(file.bytes.size()));
}

TEST(BglBounds, AChainOfTinyRecordsIsWalkedOnce) {
  constexpr std::uint32_t kRecords = 200000;
  examples::Chunk chain;
  for (std::uint32_t i = 0; i < kRecords; ++i) {
    chain.Put16(0x22);
    chain.Put32(6);
  }
  const examples::SceneryFile file = examples::Lay({{0x22, 1, {{0, kRecords, chain}}}});
  const std::uint64_t start = bgl::kHeaderSize + bgl::kSectionPointerSize;
  std::vector<std::uint64_t> hits;
  for (std::uint64_t record = 0; record < kRecords; record += 1000) hits.push_back(start + record * 6);

  const LabelledFile labelled(file.bytes);
  int reads = 0;
  const std::vector<Label> labels = LabelCountingReads(labelled.path(), labelled.size(), hits, reads);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    ASSERT_EQ(labels[i].hitClass, HitClass::Record);
    ASSERT_EQ(labels[i].recordOffset, hits[i]);
  }
  EXPECT_LE(reads, ReadsForOneWalk(file.bytes.size()));
}

TEST(BglBounds, CountsBeyondWhatTheReaderFollowsMakeTheFileDamagedWithoutReadingThem) {
  // Tables that would take tens of MiB, in sparse files of that size, or
  // many sections that share one table.
  const struct {
    std::string what;
    std::uint32_t sections;
    std::uint32_t subsections;  // in each section, all of them in one table
    std::uint64_t size;
    bgl::Detail detail;
  } cases[] = {
      {"a section of two million subsections", 1, 1u << 21, 0x100 + (std::uint64_t{1} << 25), bgl::Detail::TooLarge},
      {"two million sections", 1u << 21, 0, 0x100 + 20 * (std::uint64_t{1} << 21), bgl::Detail::TooLarge},
      {"ten sections of 120,000 subsections in one table", 10, 120000, 0x200 + 16 * 120000, bgl::Detail::TooLarge},
      {"two sections of 1,000 subsections in one table", 2, 1000, 0x200 + 16 * 1000, bgl::Detail::Overlap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    examples::SceneryFile file = examples::Lay({{0x22, 1, {}}});
    examples::SetNumber(file.bytes, {bgl::kSectionCountAt, 4}, c.sections);
    const std::uint32_t table = 0x38 + 20 * std::min<std::uint32_t>(c.sections, 16);
    file.bytes.resize(table);
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(c.sections, 16); ++i) {
      const std::uint32_t pointer = 0x38 + 20 * i;
      examples::SetNumber(file.bytes, {pointer, 4}, 0x22);
      examples::SetNumber(file.bytes, {pointer + 4, 4}, 1);
      examples::SetNumber(file.bytes, {pointer + 8, 4}, c.subsections);
      examples::SetNumber(file.bytes, {pointer + 12, 4}, table);
      examples::SetNumber(file.bytes, {pointer + 16, 4}, c.subsections * 16);
    }
    const LabelledFile labelled(file.bytes);
    std::filesystem::resize_file(testing::FsPath(labelled.path()), c.size);
    int reads = 0;
    const std::vector<Label> labels = LabelCountingReads(labelled.path(), c.size, {table, c.size - 4}, reads);
    for (const Label& label : labels) {
      EXPECT_EQ(label.hitClass, HitClass::Damaged);
      EXPECT_EQ(label.detail, c.detail);
    }
    EXPECT_LE(reads, 4);
  }
}

}  // namespace
}  // namespace vorlane
