#include "cli/json_lines.h"

#include "base/code_page.h"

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
  AppendEscaped(json, BytesAsUtf8(bytes));
  json += '"';
  return json;
}

JsonLines::JsonLines(const std::vector<std::string>& upperCodes, Output& output) : output_(output) {
  for (const std::string& code : upperCodes) codes_.push_back(JsonString(Cp1252ToUtf8(code)));
}

bool JsonLines::Begin(const EntryStart& entry) {
  file_ = JsonString(entry.path);
  lineNumber_ = entry.index + 1;
  return true;
}

bool JsonLines::Missing() {
  for (const std::string& code : codes_) {
    if (!output_.Print("{\"code\":" + code + ",\"kind\":\"missing\",\"file\":" + file_ +
                       ",\"line\":" + std::to_string(lineNumber_) + "}\n")) {
      return false;
    }
  }
  return true;
}

bool JsonLines::Take(const Hit& hit) {
  return output_.Print("{\"code\":" + codes_[hit.code] + ",\"kind\":\"" + (hit.kind == HitKind::Code ? "code" : "ils") +
                       "\",\"file\":" + file_ + ",\"position\":" + std::to_string(hit.position) + "}\n");
}

void JsonLines::Summaries(const RunOutcome& outcome, bool walkedAll) {
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    output_.Print("{\"code\":" + codes_[k] + ",\"kind\":\"summary\",\"occurrences\":" +
          std::to_string(outcome.codes[k].found) + ",\"files\":" + std::to_string(outcome.entries) +
          ",\"missing\":" + std::to_string(outcome.missing) + ",\"result\":" + JsonString(outcome.codes[k].resultPath) +
          ",\"complete\":" + (outcome.codes[k].complete && walkedAll ? "true" : "false") + "}\n");
  }
}

}  // namespace vorlane::cli
