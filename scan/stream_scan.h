// The searcher: reads an open file once, front to back in blocks, and reports
// every window that lies within the tolerance of a target, in ascending order
// of position, the code hit before the ILS hit at the same position.
#pragma once

#include <cstdint>
#include <memory>

#include "base/file.h"
#include "scan/hit.h"
#include "scan/match_targets.h"

namespace vorlane {

enum class StreamEnd {
  Complete,    // every window up to the end of the file was examined
  ReadError,   // a read failed after the first bytes; later windows were skipped
  Unreadable,  // the very first read failed; nothing was examined
  Stopped,     // the sink asked to stop
};

// The memory that a scan works in: one read block and room for the kernel's
// candidates. A scanning thread keeps it from file to file, so that no file
// pays for fresh pages.
struct ScanBuffers {
  ScanBuffers();
  std::unique_ptr<std::uint8_t[]> block;
  std::unique_ptr<std::uint32_t[]> candidates;
};

// The file's size is taken when the scan starts, and no byte at or beyond it
// is read, so a file that grows meanwhile (the result file itself, say)
// contributes only the bytes that it held then. A file whose size reads as 0
// is read to its end, since some (those of /proc) hold bytes all the same.
// Windows that straddle two blocks are examined like any other. Memory stays
// at the buffers' whatever the file size.
StreamEnd ScanStream(const File& file, const MatchTargets& targets, ScanBuffers& buffers, HitSink& sink);

}  // namespace vorlane
