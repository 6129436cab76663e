/*
 * Turns a position in a file into a Label by going down from the whole file to the part, record,
 * child record and field that hold its four bytes. LabelAt reads the value, builds the
 * FileStructure on its first call, and rules out file-wide problems before asking the structure
 * which part holds the position. LabelInPart then picks by part kind and section layout between
 * the record chain, the name list and the ICAO index. The chain of the last subsection walked and
 * the child walk of the last airport record are kept, so hits in ascending order go on from where
 * the previous one stopped. Each step sets the class and detail and returns, so the first problem
 * found decides the label.
 */
#include "bgl/file_labeller.h"

#include <array>
#include <span>

#include "bgl/format.h"
#include "bgl/ident_text.h"

namespace vorlane::bgl {
namespace {

void Set(Label& label, HitClass hitClass, Detail detail = Detail::None) {
  label.hitClass = hitClass;
  label.detail = detail;
}

// The field of `fields` that starts `offset` bytes into a record or entry of
// `size` bytes, and what the label's value means there.
void LabelField(std::span<const FieldAt> fields, std::uint64_t offset, std::uint64_t size, Label& label) {
  for (const FieldAt& field : fields) {
    // A field matches only when the hit starts exactly at its offset and all four of its bytes lie
    // within the record or entry; the first match ends the search.
    if (offset != field.offset || field.offset + 4 > size) continue;
    Set(label, HitClass::Field);
    label.fieldKind = field.kind;
    label.field = field.name;
    // Only reached after LabelAt read the four bytes, so the value is set.
    const std::uint32_t value = *label.value;
    if (field.kind == FieldKind::Ident) {
      const std::uint32_t tag = value & ((1u << kTagBits) - 1);
      const TagKind kind = KindOfTag(tag);
      label.tag = tag;
      label.tagName = kind.name;
      // A field's standing can only get weaker by its tag's, never stronger.
      label.standing = Weaker(label.standing, kind.standing);
    } else {
      // The low kRegionBits bits hold the region and the bits above them the airport's ident.
      const std::uint32_t region = value & ((1u << kRegionBits) - 1);
      label.region = PackedText{region, RegionText(region)};
      label.airport = PackedText{value >> kRegionBits, IdentText(value >> kRegionBits)};
    }
    return;
  }
}

}  // namespace

Label FileLabeller::LabelAt(std::uint64_t position) {
  // Built once, on the first hit, and then shared by every later position of the file.
  if (!structure_) structure_.emplace(reader_);
  Label label;
  // The size is checked first so that size - 4 cannot wrap: with a 10-byte file, positions 0 to 6
  // are in the file and 7 is not.
  const bool inFile = reader_.size() >= 4 && position <= reader_.size() - 4;
  std::array<std::uint8_t, 4> bytes{};
  const ReadStatus status = inFile ? reader_.Read(position, bytes.data(), bytes.size()) : ReadStatus::Short;
  if (status == ReadStatus::Ok) label.value = Le32(bytes.data());

  const std::optional<FileStructure::Problem>& problem = structure_->problem();
  // A file that is not bgl gives every hit that label, even one outside the file or one whose read
  // failed; a Damaged problem only comes after the hit's own read.
  if (problem && problem->hitClass == HitClass::NotBgl) {
    Set(label, HitClass::NotBgl, problem->detail);
  } else if (!inFile) {
    Set(label, HitClass::Damaged, Detail::OutsideFile);
  } else if (status != ReadStatus::Ok) {
    Set(label, HitClass::Damaged, ReadDetail(status));
  } else if (problem) {
    Set(label, problem->hitClass, problem->detail);
  } else {
    const Place place = structure_->Find(position);
    if (place.holders == Place::Holders::One) {
      LabelInPart(*place.part, position, label);
    } else if (place.holders == Place::Holders::Overlapping) {
      Set(label, HitClass::Damaged, Detail::Overlap);
    } else if (structure_->unknownParts() != Detail::None) {
      Set(label, HitClass::Damaged, structure_->unknownParts());
    } else {
      Set(label, HitClass::Structure, Detail::NoSection);
    }
  }
  return label;
}

void FileLabeller::LabelInPart(const Part& part, std::uint64_t position, Label& label) {
  if (part.kind == PartKind::Header) return Set(label, HitClass::Structure, Detail::FileHeader);
  const std::vector<SectionPointer>& sections = structure_->sections();
  // For the pointer block, the section is the whole number of pointers before the position; since
  // the part holds count pointers and the position lies within it, the index stays below the
  // count.
  const std::uint32_t index = part.kind == PartKind::SectionPointers
                                  ? static_cast<std::uint32_t>((position - part.start) / kSectionPointerSize)
                                  : part.section;
  const SectionPointer& section = sections[index];
  const SectionKind kind = KindOfSection(section.type);
  label.sectionType = section.type;
  label.section = kind.name;
  label.standing = kind.standing;
  switch (part.kind) {
    // Headers returned above; listed so the switch covers every kind.
    case PartKind::Header: break;
    case PartKind::SectionPointers: return Set(label, HitClass::Structure, Detail::SectionPointers);
    case PartKind::SubsectionTable:
      if (part.damaged) return Set(label, HitClass::Damaged, Detail::BadTable);
      if (kind.layout == Layout::OwnTable) return Set(label, HitClass::Data);
      // The entry size depends on the section's flags, so the subsection index does too.
      label.subsection = static_cast<std::uint32_t>((position - part.start) / SubsectionEntrySize(section.flags));
      return Set(label, HitClass::Structure, Detail::SubsectionTable);
    case PartKind::SubsectionData:
      label.subsection = part.subsection;
      if (part.damaged) return Set(label, HitClass::Damaged, Detail::BadSubsection);
      if (position + 4 > part.end()) return Set(label, HitClass::Structure, Detail::CrossesEnd);
      switch (kind.layout) {
        case Layout::Records: return LabelInChain(part, position, label);
        case Layout::IcaoIndex: return LabelInIndex(part, position, label);
        case Layout::Data:
        case Layout::OwnTable: return Set(label, HitClass::Data);
      }
  }
}

void FileLabeller::LabelInChain(const Part& part, std::uint64_t position, Label& label) {
  // The chain is rebuilt only when the hit lies in another subsection; otherwise Seek goes on from
  // the last hit's record.
  if (chainPart_ != &part) {
    chain_.emplace(part.start, part.end(), *label.sectionType == sections::kNameList);
    chainPart_ = &part;
  }
  if (const Detail detail = chain_->Seek(reader_, position); detail != Detail::None) {
    return Set(label, HitClass::Damaged, detail);
  }
  LabelInRecord(chain_->record(), position, label);
}

void FileLabeller::LabelInRecord(const RecordHead& head, std::uint64_t position, Label& label) {
  const RecordKind kind = KindOfRecord(*label.sectionType, head.id);
  label.recordId = head.id;
  label.record = kind.name.empty() ? std::string_view("unknown") : kind.name;
  label.recordOffset = head.offset;
  label.standing = Weaker(label.standing, kind.standing);
  // A size taken from the container rather than the record itself only counts as observed.
  if (head.sizeFromContainer) label.standing = Weaker(label.standing, Standing::Observed);
  if (position + 4 > head.offset + head.size) return Set(label, HitClass::Structure, Detail::CrossesEnd);
  if (kind.fixedPart != 0) {
    if (const Detail detail = ProveChildren(head, kind.fixedPart); detail != Detail::None) {
      return Set(label, HitClass::Damaged, detail);
    }
  }
  if (*label.sectionType == sections::kNameList && head.id == records::kNameList) {
    return LabelInNameList(head, position, label);
  }
  Set(label, HitClass::Record);
  const std::uint64_t offset = position - head.offset;
  // Fields are labelled only where the record has its kind's exact size, or where the kind has
  // none.
  if (kind.exactSize == 0 || head.size == kind.exactSize) LabelField(kind.fields, offset, head.size, label);
  // The guard at the record's end above means offset >= fixedPart leaves a child area, so
  // children_ was set by ProveChildren; a hit crossing a child's end keeps the child's id but is
  // labelled as structure.
  if (kind.fixedPart != 0 && offset >= kind.fixedPart) {
    if (const Detail detail = children_->Seek(reader_, position); detail != Detail::None) {
      return Set(label, HitClass::Damaged, detail);
    }
    const RecordHead& child = children_->record();
    label.childId = child.id;
    label.childOffset = child.offset;
    if (position + 4 > child.offset + child.size) Set(label, HitClass::Structure, Detail::CrossesEnd);
  }
}

// The children of an airport record must fill it after its fixed part; the
// walk that proves it is made once per record.
Detail FileLabeller::ProveChildren(const RecordHead& head, std::uint32_t fixedPart) {
  // The result is kept by record offset, so later hits in the same record neither repeat the proof
  // nor restart children_.
  if (provenRecord_ == head.offset) return provenDetail_;
  provenRecord_ = head.offset;
  children_.reset();
  const std::uint64_t end = head.offset + head.size;
  if (head.size < fixedPart) {
    provenDetail_ = Detail::BadRecord;
  } else if (head.size == fixedPart) {
    provenDetail_ = Detail::None;
  } else {
    // A separate chain proves that the children reach the record's end, leaving children_ to start
    // at the first child: a 100-byte record with a 40-byte fixed part has children from offset 40,
    // and the proof seeks to byte 99.
    RecordChain proof(head.offset + fixedPart, end, false);
    provenDetail_ = proof.Seek(reader_, end - 1);
    children_.emplace(head.offset + fixedPart, end, false);
  }
  return provenDetail_;
}

// The name list holds six lists; only the sixth, the airports' ICAO list, has
// fields the reader knows. Its entries must lie within the record.
void FileLabeller::LabelInNameList(const RecordHead& head, std::uint64_t position, Label& label) {
  if (head.size < kNameListHeaderSize) return Set(label, HitClass::Damaged, Detail::BadRecord);
  std::array<std::uint8_t, kNameListHeaderSize - kNameListCountsAt> lists{};
  if (const ReadStatus status = reader_.Read(head.offset + kNameListCountsAt, lists.data(), lists.size());
      status != ReadStatus::Ok) {
    return Set(label, HitClass::Damaged, ReadDetail(status));
  }
  // The ICAO list's count is its 16-bit entry among the counts and its start its 32-bit entry
  // among the offsets, taken from the record's start.
  const std::uint64_t count = Le16(lists.data() + 2 * kIcaoList);
  const std::uint64_t start = Le32(lists.data() + (kNameListOffsetsAt - kNameListCountsAt) + 4 * kIcaoList);
  const std::uint64_t bytes = count * kIcaoListEntrySize;
  // start is checked against the record's size before size - start is taken, so nothing wraps;
  // count has 16 bits, so bytes cannot overflow; an empty list needs no bounds.
  if (count != 0 && (start < kNameListHeaderSize || start > head.size || bytes > head.size - start)) {
    return Set(label, HitClass::Damaged, Detail::BadRecord);
  }
  Set(label, HitClass::Record);
  const std::uint64_t offset = position - head.offset;
  if (offset >= start && offset - start < bytes) {
    LabelField(IcaoListFields(), (offset - start) % kIcaoListEntrySize, kIcaoListEntrySize, label);
  }
}

void FileLabeller::LabelInIndex(const Part& part, std::uint64_t position, Label& label) {
  // An index that is not a whole number of entries cannot be split into them.
  if (part.size % kIcaoIndexEntrySize != 0) return Set(label, HitClass::Damaged, Detail::BadSubsection);
  // Rounds down to the entry's start: with 12-byte entries, a hit 30 bytes in lies in the entry at
  // part.start + 24.
  const std::uint64_t entry = part.start + (position - part.start) / kIcaoIndexEntrySize * kIcaoIndexEntrySize;
  label.record = "ICAO index entry";
  label.recordOffset = entry;
  if (position + 4 > entry + kIcaoIndexEntrySize) return Set(label, HitClass::Structure, Detail::CrossesEnd);
  Set(label, HitClass::Record);
  LabelField(IcaoIndexFields(), position - entry, kIcaoIndexEntrySize, label);
}

}  // namespace vorlane::bgl
