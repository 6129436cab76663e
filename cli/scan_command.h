// The whole of vorlane-scan, given its arguments in UTF-8 and the stop
// token that interrupts are to stop; returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "run/stop_request.h"

namespace vorlane::cli {

int ScanCommand(const std::vector<std::string>& arguments, StopRequest& stop);

}  // namespace vorlane::cli
