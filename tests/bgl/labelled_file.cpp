/*
 * Writes the bytes to scenery.bgl in its own temporary folder, keeps one open handle to it, and
 * labels positions with the byte count as the file's size.
 */
#include "tests/bgl/labelled_file.h"

#include <string_view>

#include "bgl/file_labeller.h"

namespace vorlane::testing {

LabelledFile::LabelledFile(std::span<const std::uint8_t> bytes)
    : path_(dir_ / "scenery.bgl"), size_(bytes.size()) {
  WriteFile(path_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  file_ = OpenForReading(path_);
}

std::vector<bgl::Label> LabelledFile::Labels(const std::vector<std::uint64_t>& positions) const {
  // A fresh labeller on each call, so nothing learned in one call carries over to the next.
  bgl::FileLabeller labeller(file_, size_);
  std::vector<bgl::Label> labels;
  for (const std::uint64_t position : positions) labels.push_back(labeller.LabelAt(position));
  return labels;
}

bgl::Label LabelledFile::LabelOf(std::uint64_t position) const { return Labels({position}).front(); }

}  // namespace vorlane::testing
