/*
 * Works out what a hit's dword tells for the printers: a name for its kind, its distance from the
 * target a tolerance search looked for, and its parts read as an ident or as a region-and-airport
 * pair. The hit's kind and the label's field kind decide which readings are made, and both can
 * apply to one hit.
 */
#include "cli/hit_facts.h"

#include "bgl/format.h"
#include "bgl/ident_text.h"
#include "scan/pack_ident.h"

namespace vorlane::cli {

std::string_view KindName(HitKind kind) {
  switch (kind) {
    case HitKind::Code: return "code";
    case HitKind::Ils: return "ils";
    case HitKind::Ident: return "ident";
    case HitKind::Plain: return "plain";
    case HitKind::Airport: return "airport";
  }
  // Reached only by a value outside the listed enumerators, which gets an empty name.
  return "";
}

HitFacts FactsOf(const Hit& hit, std::uint32_t ident, const bgl::Label& label) {
  HitFacts facts;
  if (hit.kind == HitKind::Code || hit.kind == HitKind::Ils) {
    // A Code hit is measured from the shifted target and an Ils hit from the plain one.
    // Subtraction wraps in 32 bits, so a value 5 below its target gives 0xFFFFFFFB, read as -5.
    const std::uint32_t target = hit.kind == HitKind::Code ? ShiftedTarget(ident) : PlainTarget(ident);
    facts.deviation = static_cast<std::int32_t>(hit.value - target);
  }
  if (hit.kind == HitKind::Ident || label.fieldKind == bgl::FieldKind::Ident) {
    const bgl::TagKind kind = bgl::KindOfTag(hit.value % kTypeTags);
    facts.tag = hit.value % kTypeTags;
    facts.tagName = kind.name;
    facts.tagObserved = kind.standing == bgl::Standing::Observed;
  }
  if (hit.kind == HitKind::Airport || label.fieldKind == bgl::FieldKind::RegionAndAirport) {
    // The dword is airport times kRegions plus region, so the remainder gives the region and the
    // quotient gives the airport ident.
    facts.region = hit.value % kRegions;
    facts.regionText = bgl::RegionText(*facts.region);
    facts.airportText = bgl::IdentText(hit.value / kRegions);
  }
  return facts;
}

}  // namespace vorlane::cli
