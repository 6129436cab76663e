// The parts of a file that its header and tables describe: the header, the
// section pointers, each section's subsection table and each subsection's
// data, read once and kept sorted by position, so that each hit finds the
// part that holds it. Every count and offset is checked against the file's
// size before it is used; the reader follows at most kMaxParts sections and
// subsections of one file, and reads no more subsection entries than the
// file has room for.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bgl/block_reader.h"
#include "bgl/label.h"

namespace vorlane::bgl {

struct SectionPointer {
  std::uint32_t type = 0;
  std::uint32_t flags = 0;
  std::uint32_t count = 0;  // subsections
  std::uint32_t tableOffset = 0;
  std::uint32_t tableSize = 0;
};

enum class PartKind : std::uint8_t { Header, SectionPointers, SubsectionTable, SubsectionData };

struct Part {
  std::uint32_t start = 0;  // every offset of the format has 32 bits
  std::uint32_t size = 0;
  std::uint32_t section = 0;     // index of the section pointer, for tables and data
  std::uint32_t subsection = 0;  // index of the entry, for data
  PartKind kind = PartKind::Header;
  bool damaged = false;   // leaves the file, or a table that does not match its count
  bool overlaps = false;  // shares bytes with another part

  std::uint64_t end() const { return std::uint64_t{start} + size; }
};

// What holds a position: no part, one part, or a part that overlaps another
// (which leaves open which of them the position belongs to).
struct Place {
  enum class Holders { None, One, Overlapping };
  Holders holders = Holders::None;
  const Part* part = nullptr;  // the one part, for Holders::One
};

class FileStructure {
 public:
  // Bounds the memory and the work that one file can cause: the sections
  // and subsections followed in one file. A real airport file has a few
  // thousand.
  static constexpr std::size_t kMaxParts = std::size_t{1} << 20;

  // Reads the header, the section pointers and every subsection table.
  explicit FileStructure(BlockReader& reader);

  // Set when no hit in the file can be placed: the class (NotBgl or
  // Damaged) and the detail that every hit in the file gets.
  struct Problem {
    HitClass hitClass;
    Detail detail;
  };
  const std::optional<Problem>& problem() const { return problem_; }

  // Set when a section's subsections could not be read: bytes that no known
  // part covers may then belong to one of them.
  Detail unknownParts() const { return unknownParts_; }

  const std::vector<SectionPointer>& sections() const { return sections_; }

  Place Find(std::uint64_t position) const;

 private:
  enum class TableState { Readable, OwnLayout, Broken };
  static TableState StateOf(const SectionPointer& section, std::uint64_t fileSize);

  void ReadSections(BlockReader& reader);
  void CheckTables(std::uint64_t fileSize);
  void ReadSubsections(BlockReader& reader, std::uint32_t index);
  void AddPart(Part part, std::uint64_t fileSize);
  void FindOverlaps();
  void Fail(HitClass hitClass, Detail detail);
  void FailRead(HitClass hitClass, ReadStatus status);

  std::optional<Problem> problem_;
  Detail unknownParts_ = Detail::None;
  std::vector<SectionPointer> sections_;
  std::vector<Part> parts_;  // sorted by start once read
};

}  // namespace vorlane::bgl
