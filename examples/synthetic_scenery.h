// Synthetic scenery files of our own making: a small header and a stream of
// records that look like compiled scenery (small integers, coordinates, zero
// runs, idents), with chosen 32-bit values planted at chosen offsets. Used for
// the benchmark corpora, the desktop program's example and the data of
// structured files (examples/scenery_records.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorlane::examples {

struct Plant {
  std::uint64_t offset;
  std::uint32_t value;  // stored little-endian
};

// Writes `size` bytes to path, the same bytes for the same seed; plants must
// lie inside the file and not overlap. Returns false when writing fails.
bool WriteSyntheticScenery(const std::string& path, std::uint64_t size, std::uint64_t seed,
                           const std::vector<Plant>& plants);

// `size` bytes of the same stream of records, without the header: the filler
// of a structured file's data sections.
std::vector<std::uint8_t> BglLikeBytes(std::size_t size, std::uint64_t seed);

// Writes `size` uniformly random bytes.
bool WriteRandomBytes(const std::string& path, std::uint64_t size, std::uint64_t seed);

// Writes `size` zero bytes.
bool WriteZeroBytes(const std::string& path, std::uint64_t size);

// Writes the bytes as they are (a structured scenery file, say).
bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes the text as it is, byte for byte (a list file, say).
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace vorlane::examples
