// What the reader says of one hit: the class of place its four bytes sit in
// and, as far as the walk of the file got, the section, subsection, record
// and field around them, with what the stored dword means there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bgl/format.h"

namespace vorlane::bgl {

enum class HitClass {
  Field,      // exactly an ident or region-and-airport field of a record the walk proved well formed
  Record,     // inside such a record, on no known field
  Data,       // inside a subsection whose content is no chain of records the reader walks
  Structure,  // header, section pointers, subsection tables, bytes no section covers,
              // or four bytes that cross the end of their record or subsection
  Damaged,    // the structure around the hit does not hold together, or could not be read
  NotBgl,     // no magic, or a header or section table that cannot be read
};

// Each class's name, in the order of HitClass.
inline constexpr std::string_view kClassNames[] = {"field", "record", "data", "structure", "damaged", "not-bgl"};

// "field", "record", "data", "structure", "damaged", "not-bgl".
constexpr std::string_view ClassName(HitClass hitClass) { return kClassNames[static_cast<int>(hitClass)]; }

// Which part of the structure holds a hit, or why the reader could not follow
// the file around it.
enum class Detail {
  None,
  // structure
  FileHeader,
  SectionPointers,
  SubsectionTable,
  NoSection,   // bytes that no section covers
  CrossesEnd,  // the four bytes cross the end of their record or subsection
  // not-bgl
  NoMagic,
  BadHeader,           // cut short, or not the format's header
  SectionsBeyondFile,  // the section pointers leave the file
  // damaged
  BadTable,        // a subsection table leaves the file or does not match its count
  BadSubsection,   // a subsection's data leaves the file or is not made of whole entries
  BadRecord,       // a record's size or a list in it leaves its container
  Overlap,         // two parts of the file claim the same bytes
  TooLarge,        // more sections and subsections than the reader follows in one file
  OutsideFile,     // the four bytes do not lie within the file's size
  ReadFailed,      // a read of the file failed
  FileShrank,      // the file ended before the size it had when its scan started
};

// A few lower-case words: "file header", "record size leaves its container".
std::string_view DetailText(Detail detail);

// A packed ident and its text (empty when the number is no ident).
struct PackedText {
  std::uint32_t packed = 0;
  std::string text;

  friend bool operator==(const PackedText&, const PackedText&) = default;
};

struct Label {
  HitClass hitClass = HitClass::NotBgl;
  Detail detail = Detail::None;
  // The least sure fact the label rests on.
  Standing standing = Standing::Public;
  // The stored dword, when it could be read.
  std::optional<std::uint32_t> value;

  std::optional<std::uint32_t> sectionType;
  std::string_view section;               // the section type's name
  std::optional<std::uint32_t> subsection;  // the index of its entry in the section's table

  std::optional<std::uint16_t> recordId;  // none for an entry of an ICAO index
  std::string_view record;
  std::optional<std::uint64_t> recordOffset;  // absolute
  // The child record of an airport that holds the hit.
  std::optional<std::uint16_t> childId;
  std::optional<std::uint64_t> childOffset;

  FieldKind fieldKind = FieldKind::None;
  std::string_view field;
  // An ident dword's type tag and what it means.
  std::optional<std::uint32_t> tag;
  std::string_view tagName;
  // A region-and-airport dword's region (two characters) and airport.
  std::optional<PackedText> region;
  std::optional<PackedText> airport;

  friend bool operator==(const Label&, const Label&) = default;
};

}  // namespace vorlane::bgl
