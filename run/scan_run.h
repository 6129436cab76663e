// A run: every entry scanned for one or more codes and handed, in list
// order, to the run's sinks; in the tolerance mode each code's records and
// summary are written into a result file of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/file.h"
#include "run/entry_source.h"
#include "run/run_sink.h"
#include "run/scan_ahead.h"
#include "run/stop_request.h"
#include "scan/kernels/targets.h"

namespace vorlane {

// The number of threads a run scans with unless told otherwise: the cores
// this process may run on, at most 8.
int DefaultScanThreads();

// What a run is asked to do. Every path is taken as it is: a run reads
// nothing of the process's current folder.
struct RunRequest {
  // The list file (or the folder) whose entries the run reads, from the
  // root; no result file is ever the list.
  std::string list;
  // Where the result files go, from the root; empty: the current folder,
  // as the system takes a bare name.
  std::string outputFolder;
  std::vector<std::string> codes;  // as typed, Windows-1252; no two alike in upper case
  // Only the tolerance search writes result files: that file tells what it
  // finds.
  MatchMode mode = MatchMode::Tolerance;
  std::int64_t tolerance = 1;  // counts in the tolerance mode; below 0 nothing hits
  // The files that the program's standard output and error go into, which
  // no result file may be.
  std::vector<FileId> outputStreams;
  ScanAheadOptions scan;
};

struct CodeOutcome {
  std::string upperCode;
  std::int64_t found = 0;  // the hits of the code handed to the sinks
  // The result file, in the tolerance mode.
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
  std::int64_t entries = 0;        // that the run handed to its sinks
  std::int64_t missing = 0;        // of them, named no file that could be read
  bool wentThrough = false;        // every entry was handed to the sinks
  bool listFailed = false;         // the entries could not be read to their end
  int stopSignal = 0;              // the signal that stopped the run, if one did
  Shortage shortage = Shortage::None;
};

// In the tolerance mode, creates each code's result file and hands every
// entry to it and to the sinks, in list order, then writes each summary; in
// the other modes hands the entries to the sinks alone. A result file that
// cannot be created, or whose write fails, takes nothing more; the run
// reads no further file once no sink that keeps it going takes more, or
// once stop asks it to end (after the record being written), and ends
// before its last entry when the system cannot give it the descriptors or
// the memory to go on, leaving whole records. A summary is written only
// when the run went through every entry and the file took every record.
RunOutcome ScanEntries(EntrySource& entries, const RunRequest& request, StopRequest& stop,
                       const std::vector<RunSink*>& sinks = {});

}  // namespace vorlane
