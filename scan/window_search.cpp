#include "scan/window_search.h"

namespace vorlane {

WindowSearch::WindowSearch(const TargetSet& targets, const KernelInfo& kernel)
    : kernel_(&kernel), plan_(targets, kernel.shape) {}

}  // namespace vorlane
