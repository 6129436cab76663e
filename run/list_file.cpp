#include "run/list_file.h"

#include <cstring>

#include "base/code_page.h"
#include "base/file.h"
#include "base/unicode.h"

namespace vorlane {
namespace {

constexpr char kEndOfContent = 0x1A;
constexpr char kNoWindows1252Form = '?';

// How a reader opens the list when it is missing.
enum class Missing { Create, Fail };

// Reads entries from an open list file, buffering the raw bytes.
class ListReader {
 public:
  ListReader(const std::string& path, const ListPosition& start, Missing missing) : position_(start) {
    position_.noDescriptor = false;
    if (position_.atEnd) return;
    FileError error;
    file_ = missing == Missing::Create ? OpenOrCreateForReading(path, &error) : OpenForReading(path, &error);
    if (!file_.IsOpen()) {
      lackedDescriptor_ = LacksDescriptors(error);
      Fail();
    } else if (position_.offset == 0) {
      SkipByteOrderMark();
    }
  }
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  const ListPosition& position() const { return position_; }
  // The file could not be opened for want of a descriptor.
  bool lackedDescriptor() const { return lackedDescriptor_; }

  // Reads one entry into *text (when text is not null) and reports whether
  // the content ended with it.
  void Read(std::string* text) {
    if (text) text->clear();
    if (position_.atEnd) return;
    std::size_t lineLength = 0;
    bool crPending = false;  // a CR that is dropped if LF follows
    for (char c; Next(c);) {
      if (c == kEndOfContent) {
        position_.atEnd = true;
        break;
      }
      if (c == '\n') {
        crPending = false;
        break;
      }
      if (crPending) Keep(text, '\r', lineLength);
      crPending = c == '\r';
      if (!crPending) Keep(text, c, lineLength);
    }
    if (crPending) Keep(text, '\r', lineLength);
    if (position_.failed && text) text->clear();  // a line read in part names nothing
  }

 private:
  static void Keep(std::string* text, char c, std::size_t& lineLength) {
    if (text && lineLength < kMaxEntryLength) *text += c;
    ++lineLength;
  }

  std::size_t Buffered() const { return static_cast<std::size_t>(end_ - next_); }

  void Consume(std::size_t bytes) {
    next_ += bytes;
    position_.offset += bytes;
  }

  void SkipByteOrderMark() {
    Fill(3);
    const auto startsWith = [this](std::string_view mark) {
      return Buffered() >= mark.size() && std::memcmp(next_, mark.data(), mark.size()) == 0;
    };
    if (startsWith("\xEF\xBB\xBF")) {
      Consume(3);
    } else if (startsWith("\xFF\xFE")) {
      Consume(2);
      position_.encoding = ListEncoding::Utf16LittleEndian;
    } else if (startsWith("\xFE\xFF")) {
      Consume(2);
      position_.encoding = ListEncoding::Utf16BigEndian;
    }
  }

  // The next character of the content as a Windows-1252 byte, advancing the
  // position past it; false at the end of the file or after a failed read,
  // which both end the content.
  bool Next(char& c) {
    if (!position_.failed) {
      if (position_.encoding == ListEncoding::Bytes ? NextByte(c) : NextUtf16(c)) return true;
    }
    position_.atEnd = true;
    return false;
  }

  bool NextByte(char& c) {
    if (!Fill(1)) return false;
    c = *next_;
    Consume(1);
    return true;
  }

  bool NextUtf16(char& c) {
    if (!Fill(2)) {
      if (Buffered() == 0 || position_.failed) return false;
      Consume(1);  // half a unit at the end of the file
      c = kNoWindows1252Form;
      return true;
    }
    // A high surrogate takes the unit after it along when that completes the
    // pair; the pair is one character, and none that the code page has.
    char16_t units[2];
    const std::size_t count = Fill(4) ? 2 : 1;
    for (std::size_t k = 0; k < count; ++k) units[k] = UnitAt(2 * k);
    std::size_t used = 0;
    const char32_t cp = DecodeUtf16(std::u16string_view(units, count), used);
    Consume(2 * used);
    c = Cp1252FromCodePoint(cp).value_or(kNoWindows1252Form);
    return true;
  }

  char16_t UnitAt(std::size_t offset) const {
    const auto first = static_cast<unsigned char>(next_[offset]);
    const auto second = static_cast<unsigned char>(next_[offset + 1]);
    return static_cast<char16_t>(position_.encoding == ListEncoding::Utf16LittleEndian ? first | (second << 8)
                                                                                      : (first << 8) | second);
  }

  // Makes at least `bytes` bytes available unless the file ends first or a
  // read fails, which marks the position as failed: what follows is
  // unknown, not absent.
  bool Fill(std::size_t bytes) {
    while (Buffered() < bytes && !endOfFile_ && !position_.failed) {
      const std::size_t kept = Buffered();
      std::memmove(buffer_, next_, kept);
      next_ = buffer_;
      end_ = buffer_ + kept;
      const ReadOutcome read = ReadAt(file_, position_.offset + kept, buffer_ + kept, sizeof buffer_ - kept);
      end_ += read.bytes;
      // A read that failed after some bytes fails again when read on from
      // there, and that marks the failure.
      if (read.bytes == 0 && read.failed) Fail();
      if (read.bytes == 0 && !read.failed) endOfFile_ = true;
    }
    return Buffered() >= bytes;
  }

  void Fail() {
    position_.failed = true;
    position_.atEnd = true;
  }

  File file_;
  ListPosition position_;
  char buffer_[8192];
  const char* next_ = buffer_;
  const char* end_ = buffer_;
  bool endOfFile_ = false;
  bool lackedDescriptor_ = false;
};

}  // namespace

std::int64_t CountListEntries(const std::string& listPath) {
  ListReader reader(listPath, ListPosition{}, Missing::Create);
  std::int64_t count = 0;
  do {
    reader.Read(nullptr);
    ++count;
  } while (!reader.position().atEnd);
  return reader.position().failed ? 0 : count;
}

std::string FetchListEntryAt(const std::string& listPath, ListPosition& position) {
  // A list removed since it was counted is gone, not empty: made again, it
  // would turn the rest of the run into nameless missing files.
  ListReader reader(listPath, position, Missing::Fail);
  if (reader.lackedDescriptor()) {
    position.noDescriptor = true;  // and where it was, to be fetched again
    return {};
  }
  std::string entry;
  reader.Read(&entry);
  position = reader.position();
  return entry;
}

}  // namespace vorlane
