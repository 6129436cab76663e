// Where records go: the result file, or a buffer that carries them from a
// scanning thread to the one that writes the result file.
#pragma once

#include <string_view>

namespace vorlane {

class RecordSink {
 public:
  // Takes one whole record; false when this record and every later one will
  // not reach their destination, so that the scan may stop.
  virtual bool Write(std::string_view record) = 0;

  // Whether records still reach their destination; asked between the blocks
  // of a scan, so that it stops even while it finds nothing.
  virtual bool Accepting() const { return true; }

 protected:
  ~RecordSink() = default;
};

}  // namespace vorlane
