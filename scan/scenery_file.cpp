#include "scan/scenery_file.h"

namespace vorlane {

SceneryFile::SceneryFile(std::string_view path) : file_(OpenForReading(path)), id_(IdOf(file_)) {}

}  // namespace vorlane
