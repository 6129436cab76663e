// What a hit's dword tells beside its label, as the printers show it: the
// kind of hit, how far it lies from the value its kind looks for, an ident
// dword's type tag and a region-and-airport dword's region and airport.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bgl/label.h"
#include "scan/kernels/hit.h"

namespace vorlane::cli {

// "code", "ils", "ident", "plain", "airport".
std::string_view KindName(HitKind kind);

struct HitFacts {
  // value minus the target it matched, wrapped to 32 bits as the tolerance
  // compares them; for the tolerance search's hits only.
  std::optional<std::int32_t> deviation;
  // When the dword is an ident (an ident hit, or one on an ident field):
  // its low five bits and what they mean.
  std::optional<std::uint32_t> tag;
  std::string_view tagName;
  bool tagObserved = false;  // the tag's meaning was seen in files, not published
  // When the dword is a region-and-airport one (an airport hit, or one on
  // such a field): the region of its low eleven bits and the airport above.
  std::optional<std::uint32_t> region;
  std::string regionText;
  std::string airportText;
};

// ident: the packed ident of the hit's code.
HitFacts FactsOf(const Hit& hit, std::uint32_t ident, const bgl::Label& label);

}  // namespace vorlane::cli
