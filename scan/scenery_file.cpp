#include "scan/scenery_file.h"

#include <utility>

namespace vorlane {

SceneryFile::SceneryFile(std::string_view path) : file_(OpenForReading(path, &error_)), id_(IdOf(file_)) {}

SceneryFile::SceneryFile(File file, const FileError& error) : error_(error), file_(std::move(file)), id_(IdOf(file_)) {}

}  // namespace vorlane
