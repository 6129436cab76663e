#include "cli/json_lines.h"

#include "base/code_page.h"
#include "base/console.h"

namespace vorlane::cli {
namespace {

void AppendEscaped(std::string& json, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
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

JsonLines::JsonLines(const std::vector<std::string>& upperCodes) {
  for (const std::string& code : upperCodes) codes_.push_back(JsonString(Cp1252ToUtf8(code)));
}

void JsonLines::HitWritten(std::size_t code, const Hit& hit, const std::string& path) {
  Print("{\"code\":" + codes_[code] + ",\"kind\":\"" + (hit.kind == HitKind::Code ? "code" : "ils") +
        "\",\"file\":" + JsonString(path) + ",\"position\":" + std::to_string(hit.position) + "}\n");
}

void JsonLines::MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) {
  Print("{\"code\":" + codes_[code] + ",\"kind\":\"missing\",\"file\":" + JsonString(path) +
        ",\"line\":" + std::to_string(lineNumber) + "}\n");
}

void JsonLines::Summaries(const RunOutcome& outcome, const std::vector<std::string>& resultPaths) {
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    Print("{\"code\":" + codes_[k] + ",\"kind\":\"summary\",\"occurrences\":" +
          std::to_string(outcome.codes[k].occurrences) + ",\"files\":" + std::to_string(outcome.entries) +
          ",\"missing\":" + std::to_string(outcome.missing) + ",\"result\":" + JsonString(resultPaths[k]) +
          ",\"complete\":" + (outcome.codes[k].complete ? "true" : "false") + "}\n");
  }
}

bool JsonLines::ok(int& error) const {
  if (failed_) error = error_;
  return !failed_;
}

void JsonLines::Print(const std::string& line) {
  // Once a line is lost, the lines after it would tell a story with a gap.
  if (failed_) return;
  int error = 0;
  if (!WriteText(StandardStream::Output, line, error)) {
    failed_ = true;
    error_ = error;
  }
}

}  // namespace vorlane::cli
