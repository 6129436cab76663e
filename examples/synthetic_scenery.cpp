/*
 * Produces bytes that are the same for the same seed. A Random seeded by the caller drives
 * AppendRecord, which writes a 16-bit type, a 32-bit size filled in after the fields, and a random
 * mix of field kinds. WriteSyntheticScenery puts a header in front of that record stream and
 * writes it in 1 MiB pieces, planting the chosen values as each piece goes out. BglLikeBytes
 * returns the same stream in memory without the header. The other writers stream random bytes,
 * zeros, or given bytes through ChunkWriter, whose Write and Close return false once opening,
 * writing or closing fails.
 */
#include "examples/synthetic_scenery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vorlane::examples {
namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// splitmix64: small, fast and the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // bound must be non-zero, since the result is taken modulo it.
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }

 private:
  std::uint64_t state_;
};

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A random ident of four letters packed in base 38, as a record stores it.
std::uint32_t RandomIdent(Random& random) {
  std::uint32_t ident = 0;
  // Each base-38 digit is 12 + Below(26), so every digit is between 12 and 37.
  for (int i = 0; i < 4; ++i) ident = ident * 38 + 12 + random.Below(26);
  return ident;
}

// One record: a type, its size, then fields of the kinds scenery holds.
void AppendRecord(std::vector<std::uint8_t>& out, Random& random) {
  const std::size_t start = out.size();
  Put16(out, static_cast<std::uint16_t>(random.Below(0x40)));
  Put32(out, 0);  // size, patched below
  // From 2 to 13 fields.
  const std::uint32_t fields = 2 + random.Below(12);
  for (std::uint32_t f = 0; f < fields; ++f) {
    switch (random.Below(6)) {
      case 0: Put16(out, static_cast<std::uint16_t>(random.Below(100))); break;
      case 1: Put32(out, random.Below(1000)); break;
      case 2:  // packed longitude and latitude
        Put32(out, random.Below(0x30000000) + 0x08000000);
        Put32(out, random.Below(0x20000000) + 0x10000000);
        break;
      // A zero run of 4 to 31 bytes.
      case 3: out.insert(out.end(), 4 + random.Below(28), 0); break;
      // A packed ident shifted above a random 5-bit tag.
      case 4: Put32(out, RandomIdent(random) << 5 | random.Below(32)); break;
      default: Put32(out, static_cast<std::uint32_t>(random.Next())); break;
    }
  }
  // The size counts the whole record, the 6 header bytes included.
  const auto size = static_cast<std::uint32_t>(out.size() - start);
  std::memcpy(out.data() + start + 2, &size, sizeof size);  // little-endian hosts only
}

// 32 bytes: magic, version, 64-bit size, then 16 zeros. The size given is the whole file's, header
// included.
std::vector<std::uint8_t> Header(std::uint64_t size) {
  std::vector<std::uint8_t> header = {'V', 'L', 'N', 'S'};  // our own magic
  Put32(header, 1);                                     // format version
  Put32(header, static_cast<std::uint32_t>(size));      // size, low half
  Put32(header, static_cast<std::uint32_t>(size >> 32));
  header.insert(header.end(), 16, 0);
  return header;
}

class ChunkWriter {
 public:
  // If fopen fails, file_ is null, and from then on Write and Close return false.
  explicit ChunkWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
  ~ChunkWriter() {
    if (file_) std::fclose(file_);
  }
  bool Write(const std::uint8_t* data, std::size_t size) {
    return file_ && std::fwrite(data, 1, size, file_) == size;
  }
  bool Close() {
    const bool ok = file_ && std::fclose(file_) == 0;
    // Set to null so the destructor does not close the file a second time.
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

}  // namespace

bool WriteSyntheticScenery(const std::string& path, std::uint64_t size, std::uint64_t seed,
                           const std::vector<Plant>& plants) {
  Random random(seed);
  ChunkWriter writer(path);
  // The header opens the first piece, so it counts towards `size`, and plant offsets are file
  // offsets that include it.
  std::vector<std::uint8_t> chunk = Header(size);
  std::uint64_t written = 0;
  while (written < size) {
    while (chunk.size() < kChunk) AppendRecord(chunk, random);
    // Every piece is kChunk except the last: 2.5 MiB goes out as 1, 1 and 0.5 MiB. Records past
    // `size` are dropped, so the file may end in the middle of a record.
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - written));
    for (const Plant& plant : plants) {
      for (int i = 0; i < 4; ++i) {
        const std::uint64_t at = plant.offset + i;
        // Works byte by byte, so a plant at kChunk - 2 puts two bytes in this piece and the other
        // two in the next.
        if (at >= written && at < written + take) chunk[at - written] = static_cast<std::uint8_t>(plant.value >> (8 * i));
      }
    }
    if (!writer.Write(chunk.data(), take)) return false;
    written += take;
    // Bytes past `take` stay at the front and begin the next piece.
    chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
  }
  return writer.Close();
}

std::vector<std::uint8_t> BglLikeBytes(std::size_t size, std::uint64_t seed) {
  Random random(seed);
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < size) AppendRecord(bytes, random);
  bytes.resize(size);
  return bytes;
}

bool WriteRandomBytes(const std::string& path, std::uint64_t size, std::uint64_t seed) {
  Random random(seed);
  ChunkWriter writer(path);
  const std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kChunk]);
  for (std::uint64_t written = 0; written < size;) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - written));
    // Only a final piece whose length is not a multiple of 8 gets a partial last word; its bytes
    // are in host order.
    for (std::size_t i = 0; i < take; i += 8) {
      const std::uint64_t word = random.Next();
      std::memcpy(chunk.get() + i, &word, std::min<std::size_t>(8, take - i));
    }
    if (!writer.Write(chunk.get(), take)) return false;
    written += take;
  }
  return writer.Close();
}

bool WriteZeroBytes(const std::string& path, std::uint64_t size) {
  ChunkWriter writer(path);
  const std::vector<std::uint8_t> zeros(kChunk, 0);
  for (std::uint64_t written = 0; written < size;) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - written));
    if (!writer.Write(zeros.data(), take)) return false;
    written += take;
  }
  return writer.Close();
}

bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  ChunkWriter writer(path);
  // An empty span still creates an empty file, since fwrite of 0 bytes returns 0.
  return writer.Write(bytes.data(), bytes.size()) && writer.Close();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  // Writes only text.size() bytes, with no terminator.
  return WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace vorlane::examples
