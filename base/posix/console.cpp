#include "base/console.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vorlane {
namespace {

// How long a write waits for room before it asks whether to give up.
constexpr int kWaitMilliseconds = 100;

int DescriptorOf(StandardStream stream) { return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

// Waits until the descriptor takes bytes again, or giveUp says to stop
// waiting. Signals end the wait early, so a stop request is seen at once.
bool WaitForRoom(int descriptor, const std::function<bool()>& giveUp) {
  for (;;) {
    pollfd room{descriptor, POLLOUT, 0};
    const int ready = ::poll(&room, 1, kWaitMilliseconds);
    if (ready > 0) return true;  // room, or an error that the write will report
    if (ready < 0 && errno != EINTR) return true;
    if (giveUp()) return false;
  }
}

}  // namespace

bool OpenMissingStandardStreams() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the closed one, since those below it
    // are open by now.
    const int null = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null < 0) return false;
    if (null != descriptor) {
      const bool moved = ::dup2(null, descriptor) == descriptor;
      ::close(null);
      if (!moved) return false;
    }
  }
  return true;
}

bool IsTerminal(StandardStream stream) { return ::isatty(DescriptorOf(stream)) == 1; }

bool ShowsColours(StandardStream stream) { return IsTerminal(stream); }

std::optional<int> TerminalWidth(StandardStream stream) {
  winsize size{};
  if (::ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

WriteResult WriteText(StandardStream stream, std::string_view text, int& error,
                      const std::function<bool()>& giveUp) {
  const int descriptor = DescriptorOf(stream);
  while (!text.empty()) {
    // After a wait, no more than a pipe takes at once whenever it has room,
    // so that the write itself never waits.
    std::size_t piece = text.size();
    if (giveUp) {
      if (!WaitForRoom(descriptor, giveUp)) return WriteResult::GaveUp;
      piece = std::min<std::size_t>(piece, PIPE_BUF);
    }
    const ssize_t written = ::write(descriptor, text.data(), piece);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {  // a stream that another program made non-blocking
        pollfd room{descriptor, POLLOUT, 0};
        if (!giveUp) ::poll(&room, 1, -1);
        continue;
      }
      error = errno;
      return errno == EPIPE ? WriteResult::ReaderGone : WriteResult::Failed;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return WriteResult::Written;
}

}  // namespace vorlane
