// The records of the result file, one writer per kind. Each forms its record
// whole (CR LF line ends) and hands it to the sink in one piece, and returns
// what the sink answered: false when nothing more reaches its destination.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/record_sink.h"

namespace vorlane {

// CODE is the code in upper case; PATH the list entry exactly as read.
bool WriteMissingFileRecord(RecordSink& sink, std::string_view path, std::int64_t lineNumber);
bool WriteCodeHitRecord(RecordSink& sink, std::string_view code, std::string_view path,
                        std::uint64_t position);
bool WriteIlsHitRecord(RecordSink& sink, std::string_view code, std::string_view path,
                       std::uint64_t position);
bool WriteSummaryRecord(RecordSink& sink, std::int64_t occurrences, std::string_view code);

}  // namespace vorlane
