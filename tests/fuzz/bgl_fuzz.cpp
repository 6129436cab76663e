// The reader of the file structure on arbitrary bytes and positions: every
// label holds what every label must (tests/bgl/label_checks.h), and a
// labeller asked for positions in the input's order, and one asked in
// ascending order, give each position the label a fresh labeller gives it.
//
// Input: one byte for the number of positions (taken modulo 17), two bytes
// (little-endian) for each position, taken modulo the file's size + 8 so
// that some lie beyond its end, then the file's bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "bgl/file_labeller.h"
#include "tests/bgl/label_checks.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/temp_dir.h"

using vorlane::fuzz::Require;

namespace {

void CheckInOrder(const vorlane::File& file, std::span<const std::uint8_t> bytes,
                  const std::vector<std::uint64_t>& positions) {
  vorlane::bgl::FileLabeller labeller(file, bytes.size());
  for (const std::uint64_t position : positions) {
    const vorlane::bgl::Label label = labeller.LabelAt(position);
    const std::string broken = vorlane::testing::CheckLabel(bytes, position, label);
    if (!broken.empty()) std::fprintf(stderr, "at %llu: %s\n", static_cast<unsigned long long>(position), broken.c_str());
    Require(broken.empty(), "the label holds what every label must");
    Require(label == vorlane::bgl::FileLabeller(file, bytes.size()).LabelAt(position),
            "the label does not depend on the positions asked before");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vorlane::testing::TempDir dir;
  if (size < 1) return 0;
  const std::size_t count = data[0] % 17;
  if (size < 1 + 2 * count) return 0;
  const std::span<const std::uint8_t> bytes(data + 1 + 2 * count, size - 1 - 2 * count);
  std::vector<std::uint64_t> positions;
  for (std::size_t i = 0; i < count; ++i) {
    positions.push_back((data[1 + 2 * i] | data[2 + 2 * i] << 8) % (bytes.size() + 8));
  }

  const std::string path = dir / "scenery.bgl";
  vorlane::testing::WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const vorlane::File file = vorlane::OpenForReading(path);
  Require(file.IsOpen(), "the file opens");
  CheckInOrder(file, bytes, positions);
  std::sort(positions.begin(), positions.end());
  CheckInOrder(file, bytes, positions);
  return 0;
}
