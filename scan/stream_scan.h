// The searcher: reads an open file once, front to back in blocks, and hands
// every block to a window search, which reports each window that lies within
// the tolerance of a target, in ascending order of position.
#pragma once

#include <cstdint>
#include <memory>

#include "scan/hit.h"
#include "scan/window_search.h"

namespace vorlane {

enum class StreamEnd {
  Complete,    // every window up to the end of the file was examined
  ReadError,   // a read failed after the first bytes; later windows were skipped
  Unreadable,  // the very first read failed; nothing was examined
  Stopped,     // the sink asked to stop
};

// The memory that a scan works in: one read block. A scanning thread keeps it
// from file to file, so that no file pays for fresh pages.
struct ScanBuffers {
  ScanBuffers();
  std::unique_ptr<std::uint8_t[]> block;
};

// Windows that straddle two blocks are examined like any other. Memory stays
// at the buffers' whatever the file size.
StreamEnd ScanStream(int fd, WindowSearch& search, ScanBuffers& buffers, HitSink& sink);

}  // namespace vorlane
