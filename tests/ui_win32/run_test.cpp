// Every row of the whole runs through "Start", the open-file dialog and the
// parameter dialog, on the Win32 back end.
#include "desktop_fixture.h"
#include "tests/ui/whole_runs.h"

namespace {

class WholeRun : public DesktopProgram, public ::testing::WithParamInterface<RunCase> {};

TEST_P(WholeRun, LeavesTheResultFilesAndTheScreenOfItsRow) { PlayWholeRun(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryRow, WholeRun, ::testing::ValuesIn(WholeRuns()), RunCaseName);

}  // namespace
