// A run's stop token: whether a run is in progress, and the signal that
// asked it to stop. A signal handler reads and sets both, so they are
// lock-free atomics.
#pragma once

#include <atomic>

namespace vorlane {

class StopRequest {
 public:
  StopRequest() = default;
  StopRequest(const StopRequest& other) { *this = other; }
  StopRequest& operator=(const StopRequest& other) {
    running_ = other.running_.load();
    signal_ = other.signal_.load();
    return *this;
  }

  // From a signal handler, or from the run's own thread: true when a run is
  // in progress, which will stop after the record that it is writing.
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

}  // namespace vorlane
