// The screens of the main window that the desktop tests of every back end
// check, as the texts that each must paint in a client area of the given
// size.
#pragma once

#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/win_defs.h"
#include "tests/ui/screen_expectations.h"

// The background of every screen but the info screen.
inline constexpr COLORREF kScreenGrey = RGB(204, 204, 204);

std::vector<ExpectedText> StartScreen(const CRect& client);

// secondLine says where the result went (ResultWritten); files is the
// entry count as the screen prints it.
std::vector<ExpectedText> ResultScreen(const CRect& client, const std::string& listName,
                                       const std::string& code, const std::string& secondLine,
                                       const std::string& files);
// The second line of the result screen for a result file written whole.
std::string ResultWritten(const std::string& fileName);

std::vector<ExpectedText> ListMissingScreen(const CRect& client);
