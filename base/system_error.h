// The system's error codes (errno, or the Windows error code) in a few
// lower-case English words, the same whatever language the system speaks.
#pragma once

#include <string>

namespace vorlane {

std::string DescribeSystemError(int error);

}  // namespace vorlane
