// The processors that this process may run on.
#pragma once

namespace vorlane {

// How many; at least 1, also when the system cannot say.
int UsableProcessors();

}  // namespace vorlane
