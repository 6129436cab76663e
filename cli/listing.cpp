/*
 * Lists one entry at a time. Begin clears each code's tallies, and Take sorts every hit into a
 * kind of place (hit class plus record, section or detail), counts it and keeps the line of up to
 * three listed hits per kind. EntryEnds then prints, per code with hits, the header, the counts
 * and the kept lines, with a fold line after each kind's last kept line. In all-hits mode Take
 * prints each listed hit at once and EntryEnds adds only the counts. Header and Missing track what
 * was printed last, so blank lines fall only between blocks.
 */
#include "cli/listing.h"

#include <algorithm>

#include "base/code_page.h"
#include "base/number_text.h"
#include "bgl/ident_text.h"
#include "cli/shown_text.h"
#include "scan/pack_ident.h"

namespace vorlane::cli {
namespace {

// A kind's hits listed before the rest are folded into a count.
constexpr std::int64_t kListedOfAKind = 3;
// Where a hit's label starts, after its position.
constexpr std::size_t kTextColumn = 16;

constexpr std::string_view kPathColour = "35";      // magenta, as grep and ripgrep show file names
constexpr std::string_view kPositionColour = "32";  // green, as their line numbers
constexpr std::string_view kFoundColour = "1;31";   // bold red, as their matches
constexpr std::string_view kNoteColour = "33";      // yellow

// Where a label puts a hit, counted with the hits of the same place.
Listing::Kind KindOf(const bgl::Label& label) {
  // An entry of an ICAO index is no record of its own: its section says
  // which index it is.
  const std::string_view where = label.recordId ? label.record : label.section;
  // Field and record hits are grouped by their record (or index section), data hits by section
  // alone, and every other class by class and detail with no place, so two damaged hits of one
  // detail count together wherever they sit.
  switch (label.hitClass) {
    case bgl::HitClass::Field:
    case bgl::HitClass::Record: return {label.hitClass, where, bgl::Detail::None};
    case bgl::HitClass::Data: return {label.hitClass, label.section, bgl::Detail::None};
    default: return {label.hitClass, {}, label.detail};
  }
}

// Field kinds show just the record name, since HitLine prefixes the field; the other classes
// without a place show their class name and any detail in brackets.
std::string KindText(const Listing::Kind& kind) {
  switch (kind.hitClass) {
    case bgl::HitClass::Field: return std::string(kind.where);
    case bgl::HitClass::Record: return "inside " + std::string(kind.where);
    case bgl::HitClass::Data: return "data in " + std::string(kind.where);
    default: break;
  }
  std::string text(bgl::ClassName(kind.hitClass));
  if (kind.detail != bgl::Detail::None) text += " (" + std::string(bgl::DetailText(kind.detail)) + ")";
  return text;
}

// What the dword holds, read as the kind of hit reads it: "EDDF tag 1
// (airport)", "EDDG", "EDDF region ED".
std::string Held(const Hit& hit) {
  // An ident that IdentText cannot render falls back to the whole dword in hex, not just the
  // packed part.
  const auto ident = [&hit](std::uint32_t packed) {
    const std::string text = bgl::IdentText(packed);
    return text.empty() ? HexNumber(hit.value) : text;
  };
  switch (hit.kind) {
    case HitKind::Code:
    case HitKind::Ident: {
      // Code and ident dwords hold the ident times kTypeTags plus a tag, so the remainder is the
      // tag and the quotient the packed ident.
      const std::uint32_t tag = hit.value % kTypeTags;
      return ident(hit.value / kTypeTags) + " tag " + std::to_string(tag) + " (" +
             std::string(bgl::KindOfTag(tag).name) + ")";
    }
    case HitKind::Ils:
    case HitKind::Plain: return ident(hit.value);
    // Airport dwords hold the ident times kRegions plus a region; a region RegionText cannot
    // render shows as the remainder in hex.
    case HitKind::Airport: {
      const std::string region = bgl::RegionText(hit.value % kRegions);
      return ident(hit.value / kRegions) + " region " + (region.empty() ? HexNumber(hit.value % kRegions) : region);
    }
  }
  // Reached only for a HitKind outside its enumerators.
  return {};
}

}  // namespace

std::string Grouped(std::int64_t count) {
  std::string digits = std::to_string(count);
  // Inserting at at - 3 leaves the digits before it in place, so the walk goes right to left.
  // "1234567": a comma at 4 gives "1234,567", then at 1 gives "1,234,567". The '-' test stops a
  // comma after the sign: "-504" stays as it is.
  for (std::size_t at = digits.size(); at > 3 && digits[at - 4] != '-'; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

// hits_ holds one CodeHits per code, indexed by Hit::code.
Listing::Listing(const std::vector<std::string>& upperCodes, const ListingStyle& style, Output& output)
    : style_(style), output_(output), hits_(upperCodes.size()) {
  for (const std::string& code : upperCodes) codes_.push_back(Shown(Cp1252ToUtf8(code)));
}

// The entry's index counts from zero, the list's lines from one.
bool Listing::Begin(const EntryStart& entry) {
  path_ = Shown(entry.path);
  lineNumber_ = entry.index + 1;
  headed_ = false;
  for (CodeHits& code : hits_) code = CodeHits{};
  return true;
}

// A blank line goes before this only when a file's hits were the last thing printed; an empty path
// shows as "an empty line".
bool Listing::Missing() {
  // Set apart from a file's hits, as the files are from each other.
  const std::string before = afterHits_ ? "\n" : "";
  afterHits_ = false;
  anyPrinted_ = true;
  return output_.Print(before + "not found: " + (path_.empty() ? std::string("an empty line") : Colour(path_, kPathColour)) +
                       " (line " + std::to_string(lineNumber_) + " of the list)\n");
}

bool Listing::Take(const Hit& hit, const bgl::Label& label) {
  CodeHits& code = hits_[hit.code];
  // Every hit is counted, whatever its class; only listing is limited by Listed, so the counts
  // show all kinds.
  ++code.hits;
  const Kind kind = KindOf(label);
  auto found = std::find_if(code.kinds.begin(), code.kinds.end(), [&kind](const KindCount& k) { return k.kind == kind; });
  // A new kind is appended, which keeps kinds in the order first found.
  if (found == code.kinds.end()) found = code.kinds.insert(code.kinds.end(), {kind});
  ++found->hits;
  if (!Listed(label.hitClass)) return true;
  // The header goes before the first printed hit, and the code is named on each line only when
  // several are searched.
  if (style_.allHits) {
    std::string text = headed_ ? "" : Header();
    headed_ = true;
    if (codes_.size() > 1) text += "  " + codes_[hit.code];
    return output_.Print(text + HitLine(hit, label));
  }
  // Beyond kListedOfAKind hits a kind is only counted; EntryEnds folds the rest into "and N more".
  if (found->listed == kListedOfAKind) return true;
  ++found->listed;
  // The kind is stored as an index, since inserting into kinds may move its elements.
  code.lines.push_back({hit.position, static_cast<std::size_t>(found - code.kinds.begin()), HitLine(hit, label)});
  return true;
}

// left counts down each kind's kept lines, so the fold line lands after its last one: a kind with
// 5 hits and 3 kept gets "and 2 more" after its third line.
bool Listing::EntryEnds() {
  std::string text;
  for (std::size_t k = 0; k < hits_.size(); ++k) {
    const CodeHits& code = hits_[k];
    if (code.hits == 0) continue;
    if (!headed_) text += Header();
    headed_ = true;
    text += Counts(k);
    if (style_.allHits) continue;
    std::vector<std::int64_t> left(code.kinds.size());
    for (std::size_t i = 0; i < code.kinds.size(); ++i) left[i] = code.kinds[i].listed;
    for (const Line& line : code.lines) {
      text += line.text;
      const KindCount& kind = code.kinds[line.kind];
      if (--left[line.kind] == 0 && kind.hits > kind.listed) {
        text += std::string(kTextColumn, ' ') + "and " + Grouped(kind.hits - kind.listed) + " more " + KindText(kind.kind) + "\n";
      }
    }
  }
  // An entry where no code had a hit prints nothing and answers true.
  return text.empty() || output_.Print(text);
}

bool Listing::Listed(bgl::HitClass hitClass) const {
  // With no classes asked for, only hits on a known field get a line.
  if (style_.shown.empty()) return hitClass == bgl::HitClass::Field;
  return std::find(style_.shown.begin(), style_.shown.end(), hitClass) != style_.shown.end();
}

std::string Listing::Colour(std::string_view text, std::string_view colour) const {
  if (!style_.colours) return std::string(text);
  return "\x1B[" + std::string(colour) + "m" + std::string(text) + "\x1B[0m";
}

// The header marks afterHits_, so a Missing that follows it is set apart by a blank line.
std::string Listing::Header() {
  // Files are set apart by an empty line, as grep's headings are.
  const std::string before = anyPrinted_ ? "\n" : "";
  anyPrinted_ = afterHits_ = true;
  return before + Colour(path_, kPathColour) + "\n";
}

// "  EDDF: 7 hits: airport 1, name list 6", the kinds in the order first found.
std::string Listing::Counts(std::size_t code) const {
  const CodeHits& hits = hits_[code];
  std::string text = "  " + Colour(codes_[code], "1") + ": " + Grouped(hits.hits) + (hits.hits == 1 ? " hit" : " hits");
  for (std::size_t k = 0; k < hits.kinds.size(); ++k) {
    text += (k == 0 ? ": " : ", ") + KindText(hits.kinds[k].kind) + " " + Grouped(hits.kinds[k].hits);
  }
  return text + "\n";
}

std::string Listing::HitLine(const Hit& hit, const bgl::Label& label) const {
  std::string position = HexNumber(hit.position);
  // The position is padded to at least kTextColumn - 4 columns, leaving at least two spaces; after
  // the four-space indent the label then starts at kTextColumn unless the position is longer.
  position.resize(std::max(position.size() + 2, kTextColumn - 4), ' ');
  std::string where = label.hitClass == bgl::HitClass::Field
                          ? std::string(label.field) + " of " + std::string(KindOf(label).where)
                          : KindText(KindOf(label));
  if (label.recordOffset) where += " at " + HexNumber(*label.recordOffset);
  // A child without an offset shows offset 0.
  if (label.childId) where += ", child " + HexNumber(*label.childId) + " at " + HexNumber(label.childOffset.value_or(0));
  if (label.hitClass == bgl::HitClass::Data && label.subsection) where += ", subsection " + std::to_string(*label.subsection);
  std::string line = "    " + Colour(position, kPositionColour) + where + ": " + Colour(Held(hit), kFoundColour);
  // Public places get no note; any other standing is marked observed or disputed.
  if (label.standing != bgl::Standing::Public) {
    line += ' ';
    line += Colour(label.standing == bgl::Standing::Observed ? "(observed)" : "(disputed)", kNoteColour);
  }
  line += '\n';
  return line;
}

}  // namespace vorlane::cli
