/*
 * Pairs the kernel's search with a plan of the targets in its shape.
 */
#include "scan/window_search.h"

namespace vorlane {

WindowSearch::WindowSearch(const TargetSet& targets, const KernelInfo& kernel)
    : search_(kernel.search), plan_(targets, kernel.shape) {}

}  // namespace vorlane
