// Mapped files on POSIX systems. A fault in mapped bytes is SIGBUS; the
// handler jumps back to where the guarded touch began, on the thread that
// faulted. The signal's disposition belongs to the whole process, so the
// handler is set once, when the first file is mapped, and passes every fault
// that no guard of the faulting thread covers on to what was set before it
// (the default action, which ends the process, or a sanitizer's handler).
#include "base/mapped_file.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <utility>

#include "base/file_calls.h"

namespace vorlane {
namespace {

struct Guard {
  const std::uint8_t* begin;
  const std::uint8_t* end;
  sigjmp_buf resume;
};

// The guard of the touch that this thread is in, if any. A plain pointer in
// thread-local storage of the program itself, which a signal handler may
// read.
thread_local Guard* tGuard = nullptr;

// What SIGBUS did before the handler was set.
struct sigaction& FormerAction() {
  static struct sigaction former {};
  return former;
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  Guard* const guard = tGuard;
  const auto* at = static_cast<const std::uint8_t*>(info->si_addr);
  // A fault (not a signal that someone sent) in the bytes being touched.
  if (guard != nullptr && info->si_code > 0 && at >= guard->begin && at < guard->end) {
    siglongjmp(guard->resume, 1);
  }
  const struct sigaction& former = FormerAction();
  if ((former.sa_flags & SA_SIGINFO) != 0 && former.sa_sigaction != nullptr) {
    former.sa_sigaction(signal, info, context);
    return;
  }
  if (former.sa_handler != SIG_DFL && former.sa_handler != SIG_IGN) {
    former.sa_handler(signal);
    return;
  }
  // The default action: a fault happens again as the access is retried, a
  // signal sent is sent again.
  ::signal(SIGBUS, SIG_DFL);
  if (info->si_code <= 0) ::raise(SIGBUS);
}

void HandleBusErrors() {
  static const bool set = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    // SA_NODEFER: the jump out of the handler leaves the signal unblocked,
    // so that the thread's next fault is caught too.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &FormerAction()) == 0;
  }();
  static_cast<void>(set);
}

}  // namespace

std::uint64_t MappingGranularity() {
  static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

MappedBytes::MappedBytes(const File& file, std::uint64_t offset, std::size_t size) {
  if (size == 0) return;
  HandleBusErrors();
  data_ = static_cast<const std::uint8_t*>(io::Map(file.native(), offset, size));
  if (data_ != nullptr) size_ = size;
}

MappedBytes::MappedBytes(MappedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) io::Unmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedBytes::~MappedBytes() {
  if (data_ != nullptr) io::Unmap(data_, size_);
}

bool TouchGuarded(const MappedBytes& bytes, void (*touch)(void*), void* context) {
  Guard guard{bytes.data(), bytes.data() + bytes.size(), {}};
  // The signal mask is not saved, which would cost a system call for every
  // touch: the handler is set to run with SIGBUS unblocked, and where
  // something between the system and the handler blocked it all the same
  // (a sanitizer's own handler), the jump back unblocks it, so that the
  // thread's next fault is caught too instead of ending the process.
  if (sigsetjmp(guard.resume, 0) != 0) {
    tGuard = nullptr;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    sigset_t busError;
    sigemptyset(&busError);
    sigaddset(&busError, SIGBUS);
    pthread_sigmask(SIG_UNBLOCK, &busError, nullptr);
    return false;
  }
  tGuard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  touch(context);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tGuard = nullptr;
  return true;
}

}  // namespace vorlane
