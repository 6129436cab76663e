/*
 * Builds the texts that the main window's screens must paint, from the size of the client area.
 * Each screen has its title at (50, 50) in the big font, then small-font lines in a column placed
 * at a fixed offset left of the middle.
 */
#include "tests/ui/expected_screens.h"

std::vector<ExpectedText> StartScreen(const CRect& client) {
  // For an 800 by 600 client area, the column starts at x = 100, and the four lines stand at y =
  // 180, 220, 260 and 300, 40 apart.
  const int x = client.right / 2 - 300;
  const int y = client.bottom / 2;
  return {{50, 50, "Vorlane, Vs. 2.1", FontKind::Big},
          {x, y - 120, "The program parses all (new) BGL files from a list ", FontKind::Small},
          {x, y - 80, "in text format for a selected ICAO-code. Each line in ", FontKind::Small},
          {x, y - 40, "the text file contains exactly one and only one BGL ", FontKind::Small},
          {x, y, "file name. Blank lines are skipped", FontKind::Small}};
}

std::vector<ExpectedText> ResultScreen(const CRect& client, const std::string& listName,
                                       const std::string& code, const std::string& secondLine,
                                       const std::string& files) {
  const int x = client.right / 2 - 260;
  const int y = client.bottom / 2;
  return {{50, 50, "Locate ICAO code:", FontKind::Big},
          {x, y - 60, "Parsing of file " + listName + " for <" + code + "> performed,", FontKind::Small},
          {x, y - 20, secondLine, FontKind::Small},
          {50, client.bottom - 50, files + " files parsed...", FontKind::Small}};
}

std::string ResultWritten(const std::string& fileName) {
  return "Result written to file <" + fileName + "> in selected directory";
}

std::vector<ExpectedText> ListMissingScreen(const CRect& client) {
  return {{50, 50, "Locate ICAO code:", FontKind::Big},
          {client.right / 2 - 180, client.bottom / 2 - 60, "Parsing list file not found!", FontKind::Small}};
}
