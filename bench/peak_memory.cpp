// vorlane-bench-peak PROGRAM ARGS...: runs the program with its output
// discarded and prints, in KiB, its peak private memory (the anonymous pages
// it holds: heap and stacks, sampled every 200 microseconds) and its peak
// resident memory as the system counts it, which includes the pages of the
// files it has mapped. Exits with the program's status.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// RssAnon of the process in KiB, or -1 once it is gone.
long PrivateKib(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: vorlane-bench-peak PROGRAM ARGS...\n", stderr);
    return 2;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_WRONLY);
    ::dup2(nothing, STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    ::execvp(argv[1], argv + 1);
    ::_exit(127);
  }
  long peak = 0;
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, WNOHANG, &usage) == 0) {
    const long now = PrivateKib(child);
    if (now > peak) peak = now;
    ::usleep(200);
  }
  std::printf("%ld %ld\n", peak, usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
