// A run: every entry scanned for one or more codes, each code's records and
// summary written into a result file of its own; and the desktop program's
// run over the run context.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "run/entry_source.h"
#include "run/run_context.h"
#include "run/run_sink.h"
#include "run/scan_ahead.h"

namespace vorlane {

// The number of threads a run scans with unless told otherwise: the cores
// this process may run on, at most 8.
int DefaultScanThreads();

struct RunRequest {
  std::vector<std::string> codes;  // as typed, Windows-1252; no two alike in upper case
  std::string toleranceText;
  std::string outputFolder;        // where the result files go; empty: the current directory
  // A result file that is the list file is never written, nor one into
  // which the program's output goes (its standard output or error).
  std::optional<FileId> listFile;
  std::vector<FileId> outputStreams;
  ScanAheadOptions scan;
};

struct CodeOutcome {
  std::string upperCode;
  std::int64_t found = 0;        // the hits of the code handed to the sinks
  std::string resultPath;        // as the file was named, in UTF-8
  std::int64_t occurrences = 0;  // the hit records formed
  bool complete = false;         // every record and the summary reached the file
  FileError error;               // why the file could not be written, if it could not
};

// What the system could not give a run, which ended it before its last
// entry.
enum class Shortage {
  None,
  Descriptors,  // a file, or the list, could not be opened even with every
                // other file of the run closed
  Memory,       // the run could not have the memory to go on
};

struct RunOutcome {
  std::vector<CodeOutcome> codes;  // in the order of the request
  std::int64_t entries = 0;        // whose records the run went to write
  std::int64_t missing = 0;        // of them, named no file that could be read
  bool listFailed = false;         // the entries could not be read to their end
  int stopSignal = 0;              // the signal that stopped the run, if one did
  Shortage shortage = Shortage::None;
};

// Creates each code's result file and hands every entry to it and to the
// sinks, in list order; then writes each summary. A result file that
// cannot be created, or whose write fails, takes nothing more; the run
// reads no further file once no sink that keeps it going takes more, or
// once stop asks it to end (after the record being written), and ends
// before its last entry when the system cannot give it the descriptors or
// the memory to go on, leaving whole records. A summary is written only
// when the run went through every entry and the file took every record.
RunOutcome ScanEntries(EntrySource& entries, const RunRequest& request, StopRequest& stop,
                       const std::vector<RunSink*>& sinks = {});

// The desktop program's run: uses the list path and the file count of
// CurrentRun(), stores the code and the tolerance text there, and leaves the
// occurrence count, whether the result file was fully written and why not,
// and the code in upper case. A result file into which the program's
// standard output or error goes is never written. progress is called once per entry, in list
// order, before that entry's records are written.
void RunScan(std::string_view codeText, std::string_view toleranceText,
             const std::function<void()>& progress, int scanThreads = DefaultScanThreads());

}  // namespace vorlane
