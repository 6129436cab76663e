/*
 * Builds compiled-scenery images in memory. Chunk collects little-endian bytes together with marks
 * (named positions) and numbers (positions and widths of size, count and offset fields). Append
 * moves an appended chunk's marks and numbers by the receiving chunk's size, so they stay relative
 * to the start of the whole. Lay writes the header and leaves room for the section pointers, then
 * appends each section's data and subsection table, and fills in that section's pointer
 * afterwards. SceneryFile keeps the result for lookups by mark name, and SetNumber rewrites a
 * recorded field in place.
 */
#include "examples/scenery_layout.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bgl/format.h"

namespace vorlane::examples {
namespace {

// Each mark moves by `by`: a mark at 4 in a chunk appended at size 100 lands at 104.
void Shift(std::vector<Mark>& into, const std::vector<Mark>& marks, std::uint64_t by) {
  for (const Mark& mark : marks) into.push_back({mark.name, mark.position + by});
}

void Shift(std::vector<Number>& into, const std::vector<Number>& numbers, std::uint64_t by) {
  for (const Number& number : numbers) into.push_back({number.position + by, number.width});
}

}  // namespace

// Low byte first: 0x1234 is stored as 0x34 then 0x12.
void Chunk::Put16(std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Chunk::Put32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Chunk::PutZeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }

// Only overwrites bytes that already exist; position + 4 must not pass size(), because SetNumber
// indexes into the vector and never grows it.
void Chunk::Set32(std::uint64_t position, std::uint32_t value) {
  SetNumber(bytes, {position, 4}, value);
}

// Takes size() before the bytes are put, so the mark names the first byte of whatever is put next.
void Chunk::MarkHere(std::string name) { MarkAt(std::move(name), size()); }

void Chunk::MarkAt(std::string name, std::uint64_t position) { marks.push_back({std::move(name), position}); }

// Records the field at the current end, so it must be followed by the Put that writes that field.
void Chunk::NumberHere(std::uint32_t width) { numbers.push_back({size(), width}); }

// Marks and numbers are moved first, because Shift must use the size from before the bytes are
// inserted.
void Chunk::Append(const Chunk& chunk) {
  Shift(marks, chunk.marks, size());
  Shift(numbers, chunk.numbers, size());
  bytes.insert(bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
}

// When a name repeats, the mark added first wins, which is the earliest one in the file.
std::uint64_t SceneryFile::At(std::string_view name) const {
  for (const Mark& mark : marks) {
    if (mark.name == name) return mark.position;
  }
  std::fprintf(stderr, "no mark named %.*s\n", static_cast<int>(name.size()), name.data());
  std::abort();
}

std::vector<std::uint64_t> SceneryFile::All(std::string_view name) const {
  std::vector<std::uint64_t> positions;
  for (const Mark& mark : marks) {
    if (mark.name == name) positions.push_back(mark.position);
  }
  return positions;
}

SceneryFile Lay(const std::vector<Section>& sections) {
  Chunk file;
  file.Put32(bgl::kMagic);
  file.Put32(bgl::kHeaderSize);
  file.PutZeros(8);  // creation time
  file.Put32(bgl::kSecondMagic);
  file.NumberHere(4);
  file.Put32(static_cast<std::uint32_t>(sections.size()));
  // Pads up to kHeaderSize; the cells-covered bytes stay zero.
  file.PutZeros(bgl::kHeaderSize - file.size());  // the cells covered

  // The pointers stay zero until their section's table is built, because only then are its offset
  // and size known.
  const std::uint64_t pointers = file.size();
  file.PutZeros(sections.size() * bgl::kSectionPointerSize);
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const Section& section = sections[s];
    std::vector<std::uint32_t> offsets;
    for (const Subsection& subsection : section.subsections) {
      // The offset is taken before Append, which moves the subsection's marks by that same amount.
      offsets.push_back(static_cast<std::uint32_t>(file.size()));
      file.Append(subsection.data);
    }
    // A 20-byte entry adds a zero dword after the cell. The records, offset and size fields are
    // recorded as numbers.
    const std::uint32_t entrySize = bgl::SubsectionEntrySize(section.flags);
    Chunk table;
    for (std::size_t i = 0; i < section.subsections.size(); ++i) {
      const Subsection& subsection = section.subsections[i];
      table.Put32(subsection.cell);
      if (entrySize == 20) table.Put32(0);  // the cell id's high half
      table.NumberHere(4);
      table.Put32(subsection.records);
      table.NumberHere(4);
      table.Put32(offsets[i]);
      table.NumberHere(4);
      table.Put32(static_cast<std::uint32_t>(subsection.data.size()));
    }
    const std::uint64_t pointer = pointers + s * bgl::kSectionPointerSize;
    file.Set32(pointer, section.type);
    file.Set32(pointer + 4, section.flags);
    file.Set32(pointer + 8, static_cast<std::uint32_t>(section.subsections.size()));
    // The table goes right after its section's data, so the table offset is the file size before
    // the table is appended.
    file.Set32(pointer + 12, static_cast<std::uint32_t>(file.size()));
    file.Set32(pointer + 16, static_cast<std::uint32_t>(table.size()));
    // The count, table-offset and table-size fields become numbers; type and flags do not.
    for (std::uint64_t field : {8, 12, 16}) file.numbers.push_back({pointer + field, 4});
    file.Append(table);
  }
  return {std::move(file.bytes), std::move(file.marks), std::move(file.numbers)};
}

// Writes `width` bytes, low byte first.
void SetNumber(std::vector<std::uint8_t>& bytes, const Number& at, std::uint32_t value) {
  for (std::uint32_t i = 0; i < at.width; ++i) bytes[at.position + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace vorlane::examples
