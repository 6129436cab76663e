// What the main window paints for each screen state.
#include "base/code_page.h"
#include "platform/dc.h"
#include "run/run_context.h"
#include "ui/main_frame.h"

namespace {

using vorlane::ScreenState;

// Every screen lies on this grey; only Info paints brown over it.
constexpr COLORREF kScreenGrey = RGB(204, 204, 204);
constexpr COLORREF kInfoBrown = RGB(181, 118, 0);
constexpr char kFooter[] = "made by the Vorlane team";
constexpr char kHeading[] = "Locate ICAO code:";

// The start screen shows these four lines.
constexpr const char* kDescription[] = {
    "The program parses all (new) BGL files from a list ",
    "in text format for a selected ICAO-code. Each line in ",
    "the text file contains exactly one and only one BGL ",
    "file name. Blank lines are skipped",
};

constexpr const char* kInstructions[] = {
    "The program <Vorlane.exe> can be run from any directory or subdirectory.",
    "It reads a pre-prepared textfile,which has to be entered into the Dialog Box",
    "displayed after the menu selection <Start>. If such a textfile is found, the",
    "program asks for a 4-letter ICAO code and the tolerated rounding error, and -",
    "after having run - outputs a new textfile named according to the selected",
    "ICAO code, which contains - if there are any - the locations of the code within the",
    "parsed files.",
    "Each line of the pre-prepared textfile has to consist of exactly one path/name",
    "of a file to be parsed. Parsing skips blank lines as well as a line with the",
    "name of a non-existing file.",
    "Existing files are not modified.",
};

// Vertical distance between lines of small text, for both the description and the instructions.
constexpr int kLineSpacing = 40;

}  // namespace

void CMainFrame::OnPaint() {
  CPaintDC dc(this);
  // The window class has no background brush, so each paint fills first and then draws.
  dc.FillSolidRect(m_paintRect, kScreenGrey);
  // The client rectangle is read again on each paint, so the text follows the current window size.
  GetClientRect(&m_clientRect);
  // A client rectangle starts at (0, 0), so right and bottom are the width and height.
  m_clientWidth = m_clientRect.right;
  m_clientHeight = m_clientRect.bottom;
  const int halfWidth = m_clientWidth / 2;
  const int halfHeight = m_clientHeight / 2;

  // Headings use the big font. Each case switches to the small one as needed, and the old font is
  // kept to restore before the footer.
  CFont* defaultFont = dc.SelectObject(&m_bigFont);
  const vorlane::RunContext& run = vorlane::CurrentRun();
  switch (run.screenState) {
    case ScreenState::StartScreen:
      dc.TextOut(50, 50, "Vorlane, Vs. 2.1");
      dc.SelectObject(&m_smallFont);
      // Four lines, the length of kDescription. With a 784 by 540 client, x is 92 and the lines
      // fall at y 150, 190, 230 and 270.
      for (int line = 0; line < 4; ++line) {
        dc.TextOut(halfWidth - 300, halfHeight - 120 + kLineSpacing * line, kDescription[line]);
      }
      break;
    case ScreenState::SelectListScreen:
      dc.SelectObject(&m_smallFont);
      dc.TextOut(50, 50, "Select the List File:");
      break;
    case ScreenState::ResultScreen: {
      // The run leaves its code in upper case.
      const CString code(vorlane::Cp1252ToUtf8(run.code));
      dc.TextOut(50, 50, kHeading);
      dc.SelectObject(&m_smallFont);
      dc.TextOut(halfWidth - 260, halfHeight - 60,
                 "Parsing of file " + CString(run.listPath) + " for <" + code + "> performed,");
      // resultComplete decides whether the line reports a written result file or a failed one.
      const char* written = run.resultComplete ? "Result written to file <"
                                               : "Result could not be written to file <";
      // The file's own name: on a case-sensitive file system the code as typed.
      dc.TextOut(halfWidth - 260, halfHeight - 20,
                 written + CString(run.resultFileName) + "> in selected directory");
      CString count;
      // The count is cast to long long so that it matches %lld whatever the width of fileCount.
      count.Format("%lld", static_cast<long long>(run.fileCount));
      dc.TextOut(50, m_clientHeight - 50, count + " files parsed...");
      break;
    }
    case ScreenState::ListMissingScreen:
      dc.TextOut(50, 50, kHeading);
      dc.SelectObject(&m_smallFont);
      dc.TextOut(halfWidth - 180, halfHeight - 60, "Parsing list file not found!");
      break;
    case ScreenState::InfoScreen: {
      // The brown goes over the grey already filled above, so the recorder sees both fills.
      dc.FillSolidRect(m_paintRect, kInfoBrown);
      dc.TextOut(halfWidth - 340, halfHeight - 260, "INFO:");
      dc.SelectObject(&m_smallFont);
      int y = halfHeight - 200;
      for (const char* line : kInstructions) {
        dc.TextOut(halfWidth - 340, y, line);
        y += kLineSpacing;
      }
      break;
    }
    // Only the heading is painted; the parameter fields are in the dialog above the window.
    case ScreenState::ParameterScreen:
      dc.TextOut(50, 50, kHeading);
      dc.SelectObject(&m_smallFont);
      break;
  }
  // The footer is drawn in every state, in the restored default font, 200 pixels from the right
  // and 40 from the bottom.
  dc.SelectObject(defaultFont);
  dc.TextOut(m_clientWidth - 200, m_clientHeight - 40, kFooter);
}
