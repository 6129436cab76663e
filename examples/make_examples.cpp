// vorlane-make-examples DIR: writes a few small structured scenery files
// under DIR/scenery and a list file DIR/list.txt that names them by relative
// paths, so that a run shows every kind of record and place: a file that
// defines EDDF (its airport record with a runway, its summary, its name list
// and a few delete-navaid cells), a file that only mentions EDDF (waypoints
// that belong to it), terrain data that holds EDDF's value by chance, a file
// without the format's magic, and two entries that name no file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/scenery_records.h"
#include "examples/synthetic_scenery.h"
#include "scan/pack_ident.h"

namespace {

using namespace vorlane::examples;

struct ExampleFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<ExampleFile> Files() {
  const std::uint32_t eddf = vorlane::PackIdent("EDDF");
  // EDDG is stored one above EDDF: a tolerance of 1 finds it too.
  const Airport airport{.ident = "EDDF", .region = "ED", .runways = {{"EDDF", "EDDG"}}, .deleteCells = 2};
  const std::vector<Navaid> waypoints = {
      {.ident = "DF41", .tag = 6, .region = "ED", .airport = "EDDF"},
      {.ident = "TAU", .tag = 5, .region = "ED"},
  };
  // An older file format of our own making, which has no BGL magic.
  Chunk old{.bytes = BglLikeBytes(2048, 2029)};
  old.Set32(0x200, vorlane::ShiftedTarget(eddf) + 1);
  return {
      {"eddf_airport.bgl", Lay(AirportSections(airport)).bytes},
      {"eddf_waypoints.bgl", Lay(NavaidSections(waypoints)).bytes},
      {"terrain.bgl", Lay({TerrainSection(3000, 2026, 0x5A1, vorlane::ShiftedTarget(eddf))}).bytes},
      {"old_format.bgl", std::move(old.bytes)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: vorlane-make-examples DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string scenery = dir + "/scenery";
  std::error_code ignored;  // a folder that cannot be made shows when its files cannot be written
  std::filesystem::create_directories(scenery, ignored);
  std::string list;
  for (const ExampleFile& file : Files()) {
    if (!WriteBytes(scenery + "/" + file.name, file.bytes)) {
      std::fprintf(stderr, "vorlane-make-examples: cannot write %s/%s\n", scenery.c_str(), file.name);
      return 1;
    }
    list += std::string("scenery/") + file.name + "\n";
  }
  list += "scenery/uninstalled_addon.bgl\n";

  if (!WriteTextFile(dir + "/list.txt", list)) {
    std::fprintf(stderr, "vorlane-make-examples: cannot write %s/list.txt\n", dir.c_str());
    return 1;
  }
  return 0;
}
