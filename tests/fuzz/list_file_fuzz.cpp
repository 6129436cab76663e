// The list reader on arbitrary bytes: the count and every entry fetched by
// position agree with the plain model of the line rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/list_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/reference_list.h"
#include "tests/support/temp_dir.h"

using vorlane::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The folder is static, so it is made once and reused by every input, and each input writes its
  // bytes to the same list path.
  static const vorlane::testing::TempDir dir;
  const std::string list = dir / "list.txt";
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  vorlane::testing::WriteFile(list, content);
  // The model parses the bytes in memory, while the reader under test reads them back from the
  // file.
  const std::vector<std::string> expected = vorlane::testing::ReferenceListEntries(content);

  const std::int64_t count = vorlane::CountListEntries(list);
  Require(count == static_cast<std::int64_t>(expected.size()), "entry count");
  // One position is carried through all fetches, so each call goes on from where the previous one
  // stopped.
  vorlane::ListPosition position;
  for (std::int64_t i = 0; i < count; ++i) {
    Require(vorlane::FetchListEntryAt(list, position) == expected[static_cast<std::size_t>(i)], "entry by position");
    Require(!position.failed, "no read failed");
  }
  Require(position.atEnd, "the content ends after the last entry");
  // With the content used up, a further fetch must give an empty entry.
  Require(vorlane::FetchListEntryAt(list, position).empty(), "past the end by position");
  return 0;
}
