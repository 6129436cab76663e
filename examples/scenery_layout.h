// Structured synthetic scenery files: sections of subsections of bytes, laid
// out as compiled scenery is (header, section pointers, then each section's
// subsection data and subsection table), with named marks at the places a
// test or an example cares about and the place of every size, count and
// offset field, so that tests can damage a file field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::examples {

struct Mark {
  std::string name;
  std::uint64_t position = 0;
};

// A size, count or offset field.
struct Number {
  std::uint64_t position = 0;
  std::uint32_t width = 4;  // 2 or 4 bytes
};

// Bytes with marks and numbers at positions from their start.
struct Chunk {
  std::vector<std::uint8_t> bytes = {};
  std::vector<Mark> marks = {};
  std::vector<Number> numbers = {};

  std::uint64_t size() const { return bytes.size(); }
  void Put16(std::uint16_t value);
  void Put32(std::uint32_t value);
  void PutZeros(std::size_t count);
  void Set32(std::uint64_t position, std::uint32_t value);
  // Marks the next bytes to come, or the bytes at a position.
  void MarkHere(std::string name);
  void MarkAt(std::string name, std::uint64_t position);
  void NumberHere(std::uint32_t width);
  // Appends the chunk with its marks and numbers.
  void Append(const Chunk& chunk);
};

struct Subsection {
  std::uint32_t cell = 0;
  std::uint32_t records = 0;
  Chunk data;
};

struct Section {
  std::uint32_t type = 0;
  std::uint32_t flags = 0;
  std::vector<Subsection> subsections;
};

// A laid-out file.
struct SceneryFile {
  std::vector<std::uint8_t> bytes;
  std::vector<Mark> marks;
  std::vector<Number> numbers;

  // The position of the first mark of that name; aborts when there is none,
  // which is a mistake in the test or example that asks.
  std::uint64_t At(std::string_view name) const;
  // Every position marked with that name, in order.
  std::vector<std::uint64_t> All(std::string_view name) const;
};

// Lays the sections out: the header, the section pointers, then for each
// section its subsections' data one after another and its subsection table.
SceneryFile Lay(const std::vector<Section>& sections);

// Sets the field at `at` of the bytes to value (its low bytes, for width 2).
void SetNumber(std::vector<std::uint8_t>& bytes, const Number& at, std::uint32_t value);

}  // namespace vorlane::examples
