/*
 * Writes the results as JSON lines for a script to read. Begin records the current entry's path
 * and one-based line, and Missing and Take then write about that entry, so Begin must come first
 * for each entry. Take writes one object per hit from the hit, its facts and its label. Summaries
 * writes one object per code at the end. The codes are held already JSON-quoted, beside their
 * packed idents, indexed by hit.code.
 */
#include "cli/json_lines.h"

#include "base/code_page.h"
#include "cli/hit_facts.h"
#include "scan/pack_ident.h"

namespace vorlane::cli {
namespace {

void AppendEscaped(std::string& json, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // U+0080 to U+009F, the C1 controls, which terminals act on too.
      const auto low = static_cast<unsigned char>(utf8[++i]);
      json += "\\u00";
      json += kHex[low >> 4];
      json += kHex[low & 0xF];
    } else {
      json += c;
    }
  }
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string json = "\"";
  // The bytes go through BytesAsUtf8 before escaping, so the escaping works on UTF-8 text.
  AppendEscaped(json, BytesAsUtf8(bytes));
  json += '"';
  return json;
}

JsonLines::JsonLines(const std::vector<std::string>& upperCodes, MatchMode mode, Output& output)
    : mode_(mode), output_(output) {
  for (const std::string& code : upperCodes) {
    codes_.push_back(JsonString(Cp1252ToUtf8(code)));
    idents_.push_back(PackIdent(code));
  }
}

bool JsonLines::Begin(const EntryStart& entry) {
  file_ = JsonString(entry.path);
  // entry.index counts from zero, and the line in the JSON counts from one.
  lineNumber_ = entry.index + 1;
  return true;
}

bool JsonLines::Missing() {
  // One line per code, since an entry that is missing is missed by every code. The first failed
  // Print stops the loop and returns false.
  for (const std::string& code : codes_) {
    if (!output_.Print("{\"code\":" + code + ",\"kind\":\"missing\",\"file\":" + file_ +
                       ",\"line\":" + std::to_string(lineNumber_) + "}\n")) {
      return false;
    }
  }
  return true;
}

bool JsonLines::Take(const Hit& hit, const bgl::Label& label) {
  // Keys always come in one order. The optional ones below are left out, not written as null, when
  // the fact or the label lacks them.
  std::string line = "{\"code\":" + codes_[hit.code] + ",\"kind\":\"" + std::string(KindName(hit.kind)) +
                     "\",\"file\":" + file_ + ",\"position\":" + std::to_string(hit.position) +
                     ",\"value\":" + std::to_string(hit.value);
  const HitFacts facts = FactsOf(hit, idents_[hit.code], label);
  const auto number = [&line](std::string_view key, auto value) {
    line.append(",\"").append(key).append("\":").append(std::to_string(value));
  };
  const auto text = [&line](std::string_view key, std::string_view value) {
    line.append(",\"").append(key).append("\":").append(JsonString(value));
  };
  if (facts.deviation) number("deviation", *facts.deviation);
  if (facts.tag) {
    number("tag", *facts.tag);
    text("tag_name", facts.tagName);
  }
  if (facts.region) {
    text("region", facts.regionText);
    text("airport", facts.airportText);
  }
  text("class", bgl::ClassName(label.hitClass));
  if (label.detail != bgl::Detail::None) text("detail", bgl::DetailText(label.detail));
  if (label.sectionType) {
    number("section_type", *label.sectionType);
    text("section", label.section);
  }
  if (label.subsection) number("subsection", *label.subsection);
  if (label.recordId) number("record_id", *label.recordId);
  if (!label.record.empty()) text("record", label.record);
  if (label.recordOffset) number("record_offset", *label.recordOffset);
  if (label.childId) number("child_id", *label.childId);
  if (label.childOffset) number("child_offset", *label.childOffset);
  if (!label.field.empty()) text("field", label.field);
  // observed is true when the label's meaning or the tag's meaning was only seen in files.
  // uncertain appears only when it is true.
  const bool observed = label.standing == bgl::Standing::Observed || facts.tagObserved;
  line += std::string(",\"observed\":") + (observed ? "true" : "false");
  if (label.standing == bgl::Standing::Uncertain) line += ",\"uncertain\":true";
  return output_.Print(line + "}\n");
}

void JsonLines::Summaries(const RunOutcome& outcome, bool walkedAll) {
  // Without a result file, the search is complete when the run went
  // through every entry that it could read.
  const bool searchedAll = outcome.wentThrough && !outcome.listFailed && outcome.stopSignal == 0 &&
                           outcome.shortage == Shortage::None && walkedAll;
  // Print's result is not checked here, so a failed write does not stop the summaries.
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    const CodeOutcome& code = outcome.codes[k];
    // In tolerance mode each code has a result file, and complete needs that file to be complete
    // and walkedAll to hold. Other modes write no file, and every code shares searchedAll, which a
    // stop signal, for one, makes false.
    const bool written = mode_ == MatchMode::Tolerance;
    output_.Print("{\"code\":" + codes_[k] + ",\"kind\":\"summary\",\"occurrences\":" + std::to_string(code.found) +
                  ",\"files\":" + std::to_string(outcome.entries) + ",\"missing\":" + std::to_string(outcome.missing) +
                  (written ? ",\"result\":" + JsonString(code.resultPath) : "") + ",\"complete\":" +
                  ((written ? code.complete && walkedAll : searchedAll) ? "true" : "false") + "}\n");
  }
}

}  // namespace vorlane::cli
