#include "bgl/file_structure.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bgl/format.h"

namespace vorlane::bgl {
namespace {

// Sorts the parts by start in four counting passes of one byte each,
// keeping parts that start together in the order they were read: a hostile
// table's million entries in any order cost four passes over them, a few
// times less than a comparison sort, and a real file's few thousand cost
// next to nothing.
void SortByStart(std::vector<Part>& parts) {
  const auto byStart = [](const Part& a, const Part& b) { return a.start < b.start; };
  if (std::is_sorted(parts.begin(), parts.end(), byStart)) return;
  std::vector<Part> sorted(parts.size());
  for (unsigned shift = 0; shift < 32; shift += 8) {
    std::array<std::size_t, 256> next{};
    for (const Part& part : parts) ++next[(part.start >> shift) & 0xFF];
    std::size_t at = 0;
    for (std::size_t& slot : next) at += std::exchange(slot, at);
    for (const Part& part : parts) sorted[next[(part.start >> shift) & 0xFF]++] = part;
    parts.swap(sorted);
  }
}

}  // namespace

FileStructure::FileStructure(BlockReader& reader) {
  ReadSections(reader);
  if (!problem_) CheckTables(reader.size());
  for (std::uint32_t i = 0; !problem_ && i < sections_.size(); ++i) ReadSubsections(reader, i);
  if (problem_) {
    parts_.clear();
    return;
  }
  SortByStart(parts_);
  FindOverlaps();
}

void FileStructure::Fail(HitClass hitClass, Detail detail) {
  if (!problem_) problem_ = Problem{hitClass, detail};
}

void FileStructure::FailRead(HitClass hitClass, ReadStatus status) {
  Fail(hitClass, ReadDetail(status));
}

void FileStructure::ReadSections(BlockReader& reader) {
  const std::uint64_t size = reader.size();
  std::array<std::uint8_t, kHeaderSize> header{};
  if (size < 4) return Fail(HitClass::NotBgl, Detail::NoMagic);
  if (const ReadStatus status = reader.Read(0, header.data(), 4); status != ReadStatus::Ok) {
    return FailRead(HitClass::NotBgl, status);
  }
  if (Le32(header.data()) != kMagic) return Fail(HitClass::NotBgl, Detail::NoMagic);
  if (size < kHeaderSize) return Fail(HitClass::NotBgl, Detail::BadHeader);
  if (const ReadStatus status = reader.Read(0, header.data(), kHeaderSize); status != ReadStatus::Ok) {
    return FailRead(HitClass::NotBgl, status);
  }
  if (Le32(header.data() + kHeaderSizeAt) != kHeaderSize || Le32(header.data() + kSecondMagicAt) != kSecondMagic) {
    return Fail(HitClass::NotBgl, Detail::BadHeader);
  }
  const std::uint32_t count = Le32(header.data() + kSectionCountAt);
  if (count > (size - kHeaderSize) / kSectionPointerSize) return Fail(HitClass::NotBgl, Detail::SectionsBeyondFile);
  if (count > kMaxParts - 2) return Fail(HitClass::Damaged, Detail::TooLarge);

  AddPart({.start = 0, .size = kHeaderSize, .kind = PartKind::Header}, size);
  AddPart({.start = kHeaderSize, .size = count * kSectionPointerSize, .kind = PartKind::SectionPointers}, size);
  sections_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::array<std::uint8_t, kSectionPointerSize> pointer{};
    const ReadStatus status = reader.Read(kHeaderSize + std::uint64_t{i} * kSectionPointerSize, pointer.data(),
                                          pointer.size());
    if (status != ReadStatus::Ok) return FailRead(HitClass::NotBgl, status);
    sections_.push_back({Le32(pointer.data()), Le32(pointer.data() + 4), Le32(pointer.data() + 8),
                         Le32(pointer.data() + 12), Le32(pointer.data() + 16)});
  }
}

FileStructure::TableState FileStructure::StateOf(const SectionPointer& section, std::uint64_t fileSize) {
  if (section.tableOffset > fileSize || section.tableSize > fileSize - section.tableOffset) return TableState::Broken;
  if (KindOfSection(section.type).layout == Layout::OwnTable) return TableState::OwnLayout;
  if (std::uint64_t{section.count} * SubsectionEntrySize(section.flags) != section.tableSize) return TableState::Broken;
  return TableState::Readable;
}

// Before any subsection table is read: tables that do not fit beside each
// other in the file share bytes, and more entries than the reader follows
// are never read one by one. Either way the work stays within a pass over
// the file.
void FileStructure::CheckTables(std::uint64_t fileSize) {
  std::uint64_t entries = sections_.size() + 2;
  std::uint64_t tableBytes = 0;
  for (const SectionPointer& section : sections_) {
    if (StateOf(section, fileSize) != TableState::Readable) continue;
    entries += section.count;
    tableBytes += section.tableSize;
  }
  if (entries > kMaxParts) return Fail(HitClass::Damaged, Detail::TooLarge);
  if (tableBytes > fileSize) Fail(HitClass::Damaged, Detail::Overlap);
}

void FileStructure::ReadSubsections(BlockReader& reader, std::uint32_t index) {
  const SectionPointer& section = sections_[index];
  const std::uint64_t size = reader.size();
  const std::uint32_t entrySize = SubsectionEntrySize(section.flags);
  Part table{.start = section.tableOffset, .size = section.tableSize, .section = index,
             .kind = PartKind::SubsectionTable};
  switch (StateOf(section, size)) {
    case TableState::Broken:
      table.damaged = true;
      unknownParts_ = Detail::BadTable;
      return AddPart(table, size);
    case TableState::OwnLayout: return AddPart(table, size);  // kept whole, never walked
    case TableState::Readable: break;
  }
  AddPart(table, size);
  for (std::uint32_t i = 0; i < section.count; ++i) {
    std::array<std::uint8_t, 20> entry{};
    const std::uint64_t at = section.tableOffset + std::uint64_t{i} * entrySize;
    if (const ReadStatus status = reader.Read(at, entry.data(), entrySize); status != ReadStatus::Ok) {
      return FailRead(HitClass::Damaged, status);
    }
    const std::uint8_t* tail = entry.data() + entrySize - kEntryTailSize;
    Part data{.start = Le32(tail + 4), .size = Le32(tail + 8), .section = index, .subsection = i,
              .kind = PartKind::SubsectionData};
    data.damaged = data.start > size || data.size > size - data.start;
    AddPart(data, size);
  }
}

// Keeps the part's bytes within the file; a part that has none there is left
// out, since no hit can lie in it.
void FileStructure::AddPart(Part part, std::uint64_t fileSize) {
  if (part.start >= fileSize) return;
  part.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(part.size, fileSize - part.start));
  if (part.size > 0) parts_.push_back(part);
}

// A part overlaps another when one before it reaches past its start or the
// next one starts before its end.
void FileStructure::FindOverlaps() {
  std::uint64_t reach = 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (reach > parts_[i].start) parts_[i].overlaps = true;
    if (i + 1 < parts_.size() && parts_[i + 1].start < parts_[i].end()) parts_[i].overlaps = true;
    reach = std::max(reach, parts_[i].end());
  }
}

Place FileStructure::Find(std::uint64_t position) const {
  const auto after = std::upper_bound(parts_.begin(), parts_.end(), position,
                                      [](std::uint64_t p, const Part& part) { return p < part.start; });
  if (after == parts_.begin()) return {};
  const Part& part = *(after - 1);
  // A damaged part says what is wrong with it even where it overlaps others.
  if (position < part.end() && (part.damaged || !part.overlaps)) return {Place::Holders::One, &part};
  // Past this part's end an earlier part may still hold the position; if one
  // does, it overlaps this part, so the flag covers that case too.
  if (part.overlaps) return {Place::Holders::Overlapping, nullptr};
  return {};
}

}  // namespace vorlane::bgl
