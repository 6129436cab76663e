// The run context: the one process-wide record that the user interface fills
// in before a run and reads back after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/file.h"

namespace vorlane {

// Which screen the main window paints.
enum class ScreenState : unsigned {
  StartScreen = 0,
  SelectListScreen = 1,
  ResultScreen = 2,
  ListMissingScreen = 3,
  InfoScreen = 4,
  ParameterScreen = 5,
};

// Whether a run is in progress, and the signal that asked it to stop. A
// signal handler reads and sets both, so they are lock-free atomics.
class StopRequest {
 public:
  StopRequest() = default;
  StopRequest(const StopRequest& other) { *this = other; }
  StopRequest& operator=(const StopRequest& other) {
    running_ = other.running_.load();
    signal_ = other.signal_.load();
    return *this;
  }

  // From a signal handler: true when a run is in progress, which will stop
  // after the record that it is writing.
  bool Request(int signal) {
    if (!running_.load()) return false;
    signal_.store(signal);
    return true;
  }
  // The signal that stopped the last run; 0 when none did.
  int signal() const { return signal_.load(); }

  void RunStarts() {
    signal_.store(0);
    running_.store(true);
  }
  void RunEnds() { running_.store(false); }

 private:
  std::atomic<bool> running_{false};
  std::atomic<int> signal_{0};
};

struct RunContext {
  std::string listPath;        // the list file's name, relative to the current directory
  std::string code;            // as typed; upper case once a run has ended
  std::string toleranceText;   // as typed
  std::string resultFileName;  // the result file as named on disk, in UTF-8
  std::int64_t fileCount = 0;
  std::int64_t occurrenceCount = 0;
  bool resultComplete = true;  // every record of the last run and its summary reached the result file
  FileError resultError;       // why the result file could not be written, if it could not
  bool listFailed = false;     // the list could not be read to the end of the count
  StopRequest stop;
  ScreenState screenState = ScreenState::StartScreen;
};

RunContext& CurrentRun();

}  // namespace vorlane
