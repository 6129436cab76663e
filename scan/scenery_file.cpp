#include "scan/scenery_file.h"

namespace vorlane {

SceneryFile::SceneryFile(std::string_view path) : path_(path), file_(OpenForReading(path_)), id_(IdOf(file_)) {}

}  // namespace vorlane
