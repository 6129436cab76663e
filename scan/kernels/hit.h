// A hit: a dword that lies in one of a code's ranges, and the sink to which
// the searcher hands hits, in ascending order of position. The sink may tell
// the searcher to stop.
#pragma once

#include <cstdint>

namespace vorlane {

// Which of a code's ranges the dword lies in (see MatchMode).
enum class HitKind {
  Code,     // near ident × 32
  Ils,      // near the ident
  Ident,    // ident × 32 + a type tag
  Plain,    // the ident
  Airport,  // ident × 2048 + a region
};

struct Hit {
  std::uint64_t position = 0;  // byte offset of the dword in the file
  std::uint32_t code = 0;      // index of the code among those searched for
  HitKind kind = HitKind::Code;
  std::uint32_t value = 0;     // the dword: its deviation, type tag or region follow from it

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
