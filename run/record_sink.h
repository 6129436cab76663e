// Where records go: the result file, or in the tests a text that collects
// them.
#pragma once

#include <string_view>

namespace vorlane {

class RecordSink {
 public:
  // Takes one whole record; false when this record and every later one will
  // not reach their destination, so that the scan may stop.
  virtual bool Write(std::string_view record) = 0;

 protected:
  ~RecordSink() = default;
};

}  // namespace vorlane
