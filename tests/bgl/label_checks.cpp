/*
 * Checks one label against the raw bytes of its file and returns the first broken rule as text, or
 * an empty string when all of them hold. CheckLabel tests rules about the whole file and the
 * class: the magic, a header cut short, whether the detail fits the class, the stored dword, and
 * field parts that appear only on fields. Then it hands field labels to CheckField and checks
 * records and data.
 */
#include "tests/bgl/label_checks.h"

#include "bgl/block_reader.h"
#include "bgl/format.h"
#include "bgl/ident_text.h"

namespace vorlane::testing {
namespace {

using bgl::Detail;
using bgl::HitClass;

bool IsOneOf(Detail detail, std::initializer_list<Detail> details) {
  for (const Detail d : details) {
    if (d == detail) return true;
  }
  return false;
}

// ReadFailed and FileShrank are in no list, so a label from a failed or shrinking read never
// passes this check.
bool DetailFitsClass(const bgl::Label& label) {
  switch (label.hitClass) {
    case HitClass::Field:
    case HitClass::Record:
    case HitClass::Data: return label.detail == Detail::None;
    case HitClass::Structure:
      return IsOneOf(label.detail, {Detail::FileHeader, Detail::SectionPointers, Detail::SubsectionTable,
                                    Detail::NoSection, Detail::CrossesEnd});
    case HitClass::Damaged:
      return IsOneOf(label.detail, {Detail::BadTable, Detail::BadSubsection, Detail::BadRecord, Detail::Overlap,
                                    Detail::TooLarge, Detail::OutsideFile});
    case HitClass::NotBgl:
      return IsOneOf(label.detail, {Detail::NoMagic, Detail::BadHeader, Detail::SectionsBeyondFile});
  }
  // Reached only for a class value outside the enumerators.
  return false;
}

std::string CheckField(const bgl::Label& label) {
  // By the time this runs, CheckLabel has ruled out a field outside the file, since OutsideFile
  // does not fit the Field class. So the value is present.
  const std::uint32_t value = *label.value;
  if (label.field.empty() || label.record.empty() || !label.sectionType || !label.subsection) {
    return "a field without its section, subsection, record or name";
  }
  if (label.standing == bgl::Standing::Uncertain) return "a field that rests on an uncertain fact";
  if (label.fieldKind == bgl::FieldKind::Ident) {
    // An ident keeps its tag in the low five bits. For example, 0x26 gives tag 6.
    if (label.tag != (value & 31) || label.tagName != bgl::KindOfTag(value & 31).name) return "the tag";
    if (label.region || label.airport) return "an ident with a region";
  } else if (label.fieldKind == bgl::FieldKind::RegionAndAirport) {
    if (!label.region || !label.airport || label.tag) return "a region-and-airport dword without its parts";
    // The low 11 bits are the region and the remaining 21 bits are the airport. For example,
    // 0x1234 gives region 0x234 and airport 2.
    if (label.region->packed != (value & 0x7FF) || label.region->text != bgl::RegionText(value & 0x7FF)) {
      return "the region";
    }
    if (label.airport->packed != value >> 11 || label.airport->text != bgl::IdentText(value >> 11)) {
      return "the airport";
    }
  } else {
    return "a field of no kind";
  }
  return "";
}

}  // namespace

std::string CheckLabel(std::span<const std::uint8_t> bytes, std::uint64_t position, const bgl::Label& label) {
  const std::uint64_t size = bytes.size();
  const bool magic = size >= 4 && bgl::Le32(bytes.data()) == bgl::kMagic;
  // Without the magic, every position in the file must be NotBgl with NoMagic, whatever else the
  // bytes hold.
  if (!magic && (label.hitClass != HitClass::NotBgl || label.detail != Detail::NoMagic)) {
    return "a file without the magic that is not not-bgl";
  }
  if (label.hitClass != HitClass::NotBgl && size < bgl::kHeaderSize) return "a header cut short that is read";
  if (!DetailFitsClass(label)) return "a detail that does not fit the class";

  // Tested only when size >= 4, so that size - 4 cannot wrap round for a tiny file.
  const bool inFile = size >= 4 && position <= size - 4;
  if (inFile && label.value != bgl::Le32(bytes.data() + position)) return "the value is not the stored dword";
  // Outside the file a label carries no value. Unless the whole file is not bgl, its detail must
  // be OutsideFile.
  if (!inFile && (label.value || (label.hitClass != HitClass::NotBgl && label.detail != Detail::OutsideFile))) {
    return "a position outside the file";
  }

  const bool onField = label.hitClass == HitClass::Field;
  // A field kind is set exactly when the class is Field, and no other class carries a tag, region,
  // airport or field name.
  if (onField != (label.fieldKind != bgl::FieldKind::None) ||
      (!onField && (label.tag || label.region || label.airport || !label.field.empty()))) {
    return "field parts outside the field class";
  }
  if (onField) {
    if (std::string problem = CheckField(label); !problem.empty()) return problem;
  }
  if (label.hitClass == HitClass::Field || label.hitClass == HitClass::Record) {
    // The record must start at or before the hit.
    if (!label.recordOffset || *label.recordOffset > position || label.record.empty()) return "the record";
    if (label.recordId && bgl::Le16(bytes.data() + *label.recordOffset) != *label.recordId) {
      return "the record id is not the one stored";
    }
  }
  if (label.hitClass == HitClass::Data) {
    if (!label.sectionType) return "data outside a section";
    // Data is allowed only in sections whose layout holds data rather than a chain of records.
    const bgl::Layout layout = bgl::KindOfSection(*label.sectionType).layout;
    if (layout != bgl::Layout::Data && layout != bgl::Layout::OwnTable) return "data in a section of records";
  }
  return "";
}

}  // namespace vorlane::testing
