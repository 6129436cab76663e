/*
 * Builds the list of kernels this CPU supports once per process, with scalar first and the fastest
 * last. The default is the one VORLANE_KERNEL names, otherwise the last entry.
 */
#include "scan/kernels/kernel_choice.h"

#include <cstdlib>

namespace vorlane {

const std::vector<KernelInfo>& SupportedKernels() {
  static const std::vector<KernelInfo> kernels = [] {
    std::vector<KernelInfo> supported = {{"scalar", &ScalarSearch, {}}};
#if defined(__x86_64__)
    supported.push_back({"sse2", &Sse2Search, kSse2Shape});
    if (__builtin_cpu_supports("avx2")) supported.push_back({"avx2", &Avx2Search, kAvx2Shape});
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
      supported.push_back({"avx512", &Avx512Search, kAvx512Shape});
    }
#endif
    return supported;
  }();
  return kernels;
}

const KernelInfo& DefaultKernel() {
  static const KernelInfo& chosen = []() -> const KernelInfo& {
    const std::vector<KernelInfo>& kernels = SupportedKernels();
    if (const char* forced = std::getenv("VORLANE_KERNEL")) {
      for (const KernelInfo& info : kernels) {
        if (info.name == forced) return info;
      }
    }
    // The list always holds scalar, so back() exists.
    return kernels.back();
  }();
  return chosen;
}

}  // namespace vorlane
