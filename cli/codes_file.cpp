#include "cli/codes_file.h"

#include <vector>

#include "base/code_page.h"
#include "base/file.h"
#include "base/unicode.h"
#include "cli/shown_text.h"
#include "scan/pack_ident.h"

namespace vorlane::cli {
namespace {

// Units of a line kept at most: more than any code needs in any encoding (4
// characters of 3 UTF-8 bytes and a CR), enough to show what the line holds.
constexpr std::size_t kMaxLineUnits = 16;
// Characters of a refused line shown in its message.
constexpr std::size_t kShownCharacters = 8;

enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

class CodesFileReader {
 public:
  CodesFileReader(const std::string& path, CodeGatherer& codes) : path_(path), codes_(codes) {}

  // A unit of the file: a byte, or a UTF-16 code unit. False once reading
  // must stop: message_ then says why, unless the codes refused one.
  bool Take(char16_t unit) {
    if (unit == u'\n') return EndLine();
    if ((unit < 0x20 && unit != u'\t' && unit != u'\r') || unit == 0x7F) {
      message_ = "the codes file " + Quoted(path_) + " is not text: line " + std::to_string(lineNumber_) +
                 " holds a control character";
      return false;
    }
    if (line_.size() == kMaxLineUnits) return TooLong();
    line_ += unit;
    return true;
  }

  // The last line, which no line feed ended.
  bool End() { return line_.empty() || EndLine(); }

  std::optional<std::string> message() const { return message_.empty() ? std::nullopt : std::optional(message_); }
  void SetEncoding(Encoding encoding) { encoding_ = encoding; }
  Encoding encoding() const { return encoding_; }

 private:
  std::string LineText() const {
    if (encoding_ != Encoding::Bytes) return Utf16ToUtf8(line_);
    std::string bytes;
    for (const char16_t unit : line_) bytes += static_cast<char>(unit);
    return BytesAsUtf8(bytes);
  }

  bool TooLong() {
    message_ = "line " + std::to_string(lineNumber_) + " of the codes file " + Quoted(path_) +
               " is longer than a code (" + std::to_string(kMaxIdentLength) + " characters): " +
               "'" + Excerpt(LineText(), kShownCharacters) + "'";
    return false;
  }

  bool EndLine() {
    if (!line_.empty() && line_.back() == u'\r') line_.pop_back();
    bool going = true;
    if (!line_.empty()) {
      const std::string text = LineText();
      std::size_t characters = 0;
      for (std::size_t i = 0; i < text.size(); DecodeUtf8(text, i)) ++characters;
      if (characters > kMaxIdentLength) return TooLong();
      going = codes_.Add(text, "line " + std::to_string(lineNumber_) + " of the codes file " + Quoted(path_));
    }
    line_.clear();
    ++lineNumber_;
    return going;
  }

  const std::string& path_;
  CodeGatherer& codes_;
  Encoding encoding_ = Encoding::Bytes;
  std::u16string line_;
  std::int64_t lineNumber_ = 1;
  std::string message_;
};

}  // namespace

std::optional<std::string> AddCodesFile(const std::string& path, CodeGatherer& codes) {
  FileError error;
  const File file = OpenForReading(path, &error);
  if (!file.IsOpen()) return "cannot read the codes file " + Quoted(path) + ": " + Describe(error);
  CodesFileReader reader(path, codes);
  std::vector<char> chunk(std::size_t{1} << 16);
  std::uint64_t offset = 0;
  bool first = true;
  int pendingByte = -1;  // the first half of a UTF-16 unit, when one came
  for (;;) {
    const ReadOutcome read = ReadAt(file, offset, chunk.data(), chunk.size());
    if (read.failed) return "cannot read the codes file " + Quoted(path) + " to its end";
    if (read.bytes == 0) break;
    std::string_view bytes(chunk.data(), read.bytes);
    offset += read.bytes;
    if (first) {
      first = false;
      if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
      } else if (bytes.starts_with("\xFF\xFE")) {
        reader.SetEncoding(Encoding::Utf16LittleEndian);
        bytes.remove_prefix(2);
      } else if (bytes.starts_with("\xFE\xFF")) {
        reader.SetEncoding(Encoding::Utf16BigEndian);
        bytes.remove_prefix(2);
      }
    }
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (reader.encoding() == Encoding::Bytes) {
        if (!reader.Take(byte)) return reader.message();
        continue;
      }
      if (pendingByte < 0) {
        pendingByte = byte;
        continue;
      }
      const char16_t unit = reader.encoding() == Encoding::Utf16LittleEndian
                                ? static_cast<char16_t>(pendingByte | byte << 8)
                                : static_cast<char16_t>(pendingByte << 8 | byte);
      pendingByte = -1;
      if (!reader.Take(unit)) return reader.message();
    }
  }
  if (!reader.End()) return reader.message();
  return std::nullopt;
}

}  // namespace vorlane::cli
