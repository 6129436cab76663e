// How many files this process may hold open at once.
#pragma once

#include <cstddef>
#include <optional>

namespace vorlane {

// Empty when the system sets no limit that a program could reach.
std::optional<std::size_t> OpenFileLimit();

}  // namespace vorlane
