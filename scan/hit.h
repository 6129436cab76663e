// A hit: a dword that lies within the tolerance of one of a code's targets,
// and the sink to which the searcher hands hits, in ascending order of
// position. The sink may tell the searcher to stop.
#pragma once

#include <cstdint>

namespace vorlane {

enum class HitKind { Code, Ils };

struct Hit {
  std::uint64_t position = 0;  // byte offset of the dword in the file
  std::uint32_t code = 0;      // index of the code among those searched for
  HitKind kind = HitKind::Code;

  friend bool operator==(const Hit&, const Hit&) = default;
};

class HitSink {
 public:
  // Takes one hit; false tells the searcher to report no more and stop.
  virtual bool Take(const Hit& hit) = 0;

  // Told each time the searcher has examined every dword before `end`;
  // false stops it there, so that a search nobody waits for any more ends
  // soon even where it finds nothing.
  virtual bool Searched(std::uint64_t end) {
    static_cast<void>(end);
    return true;
  }

 protected:
  ~HitSink() = default;
};

}  // namespace vorlane
