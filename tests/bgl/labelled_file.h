// A scenery file of given bytes, written into a temporary folder and opened,
// whose positions the tests label.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/file.h"
#include "bgl/label.h"
#include "tests/support/temp_dir.h"

namespace vorlane::testing {

class LabelledFile {
 public:
  explicit LabelledFile(std::span<const std::uint8_t> bytes);

  const std::string& path() const { return path_; }
  const File& file() const { return file_; }
  std::uint64_t size() const { return size_; }

  // The labels of the positions, asked of one labeller in this order.
  std::vector<bgl::Label> Labels(const std::vector<std::uint64_t>& positions) const;
  bgl::Label LabelOf(std::uint64_t position) const;

 private:
  TempDir dir_;
  std::string path_;
  File file_;
  std::uint64_t size_;
};

}  // namespace vorlane::testing
