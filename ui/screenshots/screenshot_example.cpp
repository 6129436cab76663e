#include "ui/screenshots/screenshot_example.h"

#include <cstdint>

#include "examples/synthetic_scenery.h"

namespace {

constexpr std::uint32_t kEddfShifted = 900199u * 32u;
constexpr std::uint32_t kEddfPlain = 900199u;

}  // namespace

bool WriteScreenshotExample(const std::string& folder) {
  using vorlane::examples::WriteSyntheticScenery;
  const std::string base = folder + "/scenery";
  return WriteSyntheticScenery(base + "_a.bgl", 4096, 1, {{16, kEddfShifted}, {700, kEddfPlain}}) &&
         WriteSyntheticScenery(base + "_b.bgl", 8192, 2, {{3000, kEddfShifted + 1}}) &&
         vorlane::examples::WriteTextFile(folder + "/" + kScreenshotListName,
                                          "scenery_a.bgl\nscenery_b.bgl\nmissing.bgl");
}
