/*
 * Pairs the kernel's search function with a plan built for its shape.
 */
#include "scan/dword_search.h"

namespace vorlane {

DwordSearch::DwordSearch(const TargetSet& targets, const KernelInfo& kernel)
    : search_(kernel.search), plan_(targets, kernel.shape) {}

}  // namespace vorlane
