#include "cli/json_lines.h"

#include "base/code_page.h"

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

JsonLines::JsonLines(const std::vector<std::string>& upperCodes, std::FILE* out) : out_(out) {
  for (const std::string& code : upperCodes) codes_.push_back(JsonString(Cp1252ToUtf8(code)));
}

void JsonLines::HitWritten(std::size_t code, const Hit& hit, const std::string& path) {
  std::fprintf(out_, "{\"code\":%s,\"kind\":\"%s\",\"file\":%s,\"position\":%llu}\n", codes_[code].c_str(),
               hit.kind == HitKind::Code ? "code" : "ils", JsonString(path).c_str(),
               static_cast<unsigned long long>(hit.position));
}

void JsonLines::MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) {
  std::fprintf(out_, "{\"code\":%s,\"kind\":\"missing\",\"file\":%s,\"line\":%lld}\n", codes_[code].c_str(),
               JsonString(path).c_str(), static_cast<long long>(lineNumber));
}

void JsonLines::Summaries(const RunOutcome& outcome, const std::vector<std::string>& resultPaths) {
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    std::fprintf(out_,
                 "{\"code\":%s,\"kind\":\"summary\",\"occurrences\":%lld,\"files\":%lld,\"missing\":%lld,"
                 "\"result\":%s,\"complete\":%s}\n",
                 codes_[k].c_str(), static_cast<long long>(outcome.codes[k].occurrences),
                 static_cast<long long>(outcome.entries), static_cast<long long>(outcome.missing),
                 JsonString(resultPaths[k]).c_str(), outcome.codes[k].complete ? "true" : "false");
  }
}

}  // namespace vorlane::cli
