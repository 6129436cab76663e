// vorlane-bench-airport FILE: writes a structured airport file of the
// newest generation that stores EDDF's ident as real ones do, 5,046 times:
// in its airport record, its summary and its name list, and in a
// delete-navaid record in each of 1,681 cells of its three navaid sections.
// The labels' benchmark labels it.
#include <cstdio>

#include "examples/scenery_layout.h"
#include "examples/scenery_records.h"
#include "examples/synthetic_scenery.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: vorlane-bench-airport FILE\n", stderr);
    return 2;
  }
  using namespace vorlane::examples;
  const Airport airport{.ident = "EDDF", .region = "ED", .runways = {{"EDDF", "EDDG"}, {}}, .deleteCells = 1681};
  if (!WriteBytes(argv[1], Lay(AirportSections(airport)).bytes)) {
    std::fprintf(stderr, "vorlane-bench-airport: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
