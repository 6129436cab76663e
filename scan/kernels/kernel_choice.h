// The kernels that this CPU can run, and the one a search uses unless told
// otherwise: the fastest, or the one that VORLANE_KERNEL names.
#pragma once

#include <string_view>
#include <vector>

#include "scan/kernels/search_kernels.h"
#include "scan/kernels/search_plan.h"

namespace vorlane {

struct KernelInfo {
  std::string_view name;
  SearchKernel search;
  KernelShape shape;  // what its plans are made for
};

// The kernels that can run on this CPU, the plain reference first and the
// fastest last.
const std::vector<KernelInfo>& SupportedKernels();

// The fastest supported kernel, unless VORLANE_KERNEL=<name> names another
// supported one; an unknown or unsupported name is ignored. The environment
// is read once per process.
const KernelInfo& DefaultKernel();

}  // namespace vorlane
