// Runs through "Start", the open-file dialog and the parameter dialog: the
// result file against the reference scan, the result screen, the progress
// bar, and every way to cancel.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "desktop_fixture.h"
#include "examples/synthetic_scenery.h"
#include "res/resource.h"
#include "run/run_context.h"
#include "tests/ui/expected_screens.h"
#include "tests/support/reference_scan.h"

namespace {

using vorlane::examples::WriteSyntheticScenery;
using vorlane::testing::ReadFile;

constexpr std::uint32_t kEddf = 900199;  // the packed ident of EDDF

// Records every position that the progress bar paints.
LRESULT CALLBACK RecordPaintedPosition(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR positions) {
  if (message == WM_PAINT) {
    reinterpret_cast<std::vector<int>*>(positions)->push_back(
        static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)));
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(bar, &RecordPaintedPosition, id);
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

class Run : public DesktopProgram {
 protected:
  // In a folder of its own, a list naming two synthetic scenery files with
  // EDDF planted (once one above its target) and a file that is missing.
  void WriteExample() {
    vorlane::testing::MakeFolder(folder() / "scenery");
    ASSERT_TRUE(WriteSyntheticScenery(Scenery("a.bgl"), 4096, 1, {{16, kEddf * 32}, {700, kEddf}}));
    ASSERT_TRUE(WriteSyntheticScenery(Scenery("b.bgl"), 8192, 2, {{3000, kEddf * 32 + 1}}));
    vorlane::testing::WriteFile(ListPath(), "a.bgl\r\nb.bgl\r\nnone.bgl");
  }
  std::string Scenery(const std::string& name) const { return folder() / ("scenery/" + name); }
  std::string ListPath() const { return Scenery("airports.txt"); }
};

TEST_F(Run, WritesTheReferenceResultFillsTheProgressBarAndShowsTheResultScreen) {
  WriteExample();
  int rangeTop = 0;
  std::vector<int> paintedPositions;
  WhenFileDialogOpens(ListPath());
  WhenParameterDialogOpensType(L"eddf", L"1", [&](HWND dialog) {
    HWND bar = GetDlgItem(dialog, IDC_PROGRESS);
    rangeTop = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
    SetWindowSubclass(bar, &RecordPaintedPosition, 0, reinterpret_cast<DWORD_PTR>(&paintedPositions));
  });
  ChooseMenu(ID_MENU_START);

  using namespace vorlane::testing;
  std::string expected;
  std::int64_t hits = 0;
  for (const char* name : {"a.bgl", "b.bgl"}) {
    std::int64_t hitsInFile = 0;
    expected += ReferenceHitRecords(ReadFile(Scenery(name)), "eddf", 1, name, &hitsInFile);
    hits += hitsInFile;
  }
  expected += MissingRecord("none.bgl", 3) + SummaryRecord(hits, "EDDF");
  EXPECT_GE(hits, 3) << "the planted values";
  // The file is named after the code as typed, in the list's folder.
  EXPECT_EQ(ReadFile(Scenery("eddf.txt")), expected);

  // One step per entry, each painted while the run held the loop, up to
  // the end of the range.
  EXPECT_EQ(rangeTop, 3);
  paintedPositions.erase(std::unique(paintedPositions.begin(), paintedPositions.end()), paintedPositions.end());
  EXPECT_EQ(paintedPositions, (std::vector<int>{1, 2, 3}));

  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::ResultScreen);
  PaintMainWindow();
  ExpectScreen(frame(), painted(),
               ResultScreen(ClientRect(), "airports.txt", "EDDF", ResultWritten("eddf.txt"), "3"), kScreenGrey);
  EXPECT_EQ(ClientPixel(1, 1), kScreenGrey);
}

// Every way out of either dialog that is not OK leads to the list-missing
// screen and writes nothing.
struct CancelCase {
  const char* name;
  bool inFileDialog;
  void (*cancel)(HWND dialog);
};

void PrintTo(const CancelCase& how, std::ostream* out) { *out << how.name; }

class Cancel : public Run, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancel, ShowsTheListMissingScreenAndWritesNoResult) {
  WriteExample();
  const CancelCase& how = GetParam();
  if (how.inFileDialog) {
    automation().WhenWindow(FileDialog(), how.cancel);
  } else {
    WhenFileDialogOpens(ListPath());
    automation().WhenWindow(ParameterDialog(), [&](HWND dialog) {
      SetDlgItemTextW(dialog, IDC_CODE, L"EDDF");
      how.cancel(dialog);
    });
  }
  ChooseMenu(ID_MENU_START);
  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::ListMissingScreen);
  EXPECT_FALSE(vorlane::testing::Exists(Scenery("EDDF.txt")));
  EXPECT_FALSE(vorlane::testing::Exists(folder() / "start/EDDF.txt"));
  PaintMainWindow();
  ExpectScreen(frame(), painted(), ListMissingScreen(ClientRect()), kScreenGrey);
}

void ClickCancel(HWND dialog) { SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); }

INSTANTIATE_TEST_SUITE_P(
    EveryWay, Cancel,
    ::testing::Values(CancelCase{"FileDialogCancelButton", true, &ClickCancel},
                      CancelCase{"ParameterCancelButton", false, &ClickCancel},
                      CancelCase{"ParameterEscKey", false, [](HWND) { PressKey(GetFocus(), VK_ESCAPE); }},
                      CancelCase{"ParameterCloseBox", false,
                                 [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
