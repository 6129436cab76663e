// What every label must satisfy, whatever bytes the file holds and wherever
// the position lies: shared by the reader's tests and its fuzz target.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "bgl/label.h"

namespace vorlane::testing {

// What does not hold of the label of the four bytes at position in a file of
// these bytes, read without failure; empty when everything holds.
std::string CheckLabel(std::span<const std::uint8_t> bytes, std::uint64_t position, const bgl::Label& label);

}  // namespace vorlane::testing
