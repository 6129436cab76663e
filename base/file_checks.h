// What the file functions of every system check alike, once each has asked
// its system for the facts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/file.h"

namespace vorlane {

// Why an open file with this identity and this many names may not be a
// result file, which would change what is not the run's own: it is the list
// file, or where the program's output goes, or other names reach it.
// FileProblem::None when it may be.
FileError NotTheRunsOwn(const FileId& id, std::uint64_t names, const std::optional<FileId>& listFile,
                        const std::vector<FileId>& outputStreams);

}  // namespace vorlane
