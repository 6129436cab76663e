/*
 * Writes the screenshot example: two synthetic scenery files with EDDF values planted at given
 * offsets, and a list that names both of them and a file that does not exist. The && chain stops
 * at the first write that fails.
 */
#include "ui/screenshots/screenshot_example.h"

#include <cstdint>

#include "examples/synthetic_scenery.h"
#include "scan/pack_ident.h"

bool WriteScreenshotExample(const std::string& folder) {
  using vorlane::examples::WriteSyntheticScenery;
  const std::uint32_t eddfShifted = vorlane::ShiftedTarget(vorlane::PackIdent("EDDF"));
  const std::uint32_t eddfPlain = vorlane::PlainTarget(vorlane::PackIdent("EDDF"));
  const std::string base = folder + "/scenery";
  return WriteSyntheticScenery(base + "_a.bgl", 4096, 1, {{16, eddfShifted}, {700, eddfPlain}}) &&
         WriteSyntheticScenery(base + "_b.bgl", 8192, 2, {{3000, eddfShifted + 1}}) &&
         vorlane::examples::WriteTextFile(folder + "/" + kScreenshotListName,
                                          "scenery_a.bgl\nscenery_b.bgl\nmissing.bgl");
}
