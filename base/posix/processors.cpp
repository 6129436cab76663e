/*
 * Counts the processors in this process's affinity mask, never less than one.
 */
#include "base/processors.h"

#include <sched.h>

#include <algorithm>

namespace vorlane {

int UsableProcessors() {
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(CPU_COUNT(&cores), 1);
}

}  // namespace vorlane
