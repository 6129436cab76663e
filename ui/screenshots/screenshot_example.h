// The small synthetic example that the screenshot writers run the desktop
// program on: two scenery files with EDDF planted, and a list that names
// them and a file that is missing.
#pragma once

#include <string>

// The list's name within the example's folder.
inline constexpr char kScreenshotListName[] = "airports.txt";

// Writes the example into the folder, which exists; false when a file
// cannot be written.
bool WriteScreenshotExample(const std::string& folder);
