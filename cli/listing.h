// The listing a person reads, on stdout: for each file with hits, and each
// code found in it, how many hits sit in each kind of place ("airport 1,
// airport summary 1, name list 1, delete navaids 5,043"), then the hits
// worth a look (those on a known field, or of the classes asked for) with
// their positions and labels, a kind's hits beyond the first few folded into
// a count. With every hit asked for, each hit is printed as it comes and the
// counts follow the file's hits. Missing files are named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bgl/label.h"
#include "cli/labelled_hits.h"
#include "cli/output.h"

namespace vorlane::cli {

struct ListingStyle {
  bool colours = false;
  bool allHits = false;
  // The classes whose hits get a line; empty: those on a known field.
  std::vector<bgl::HitClass> shown;
};

// Takes no more once a line could not be printed.
class Listing final : public LabelledSink {
 public:
  // upperCodes in Windows-1252, in the order of the run's codes.
  Listing(const std::vector<std::string>& upperCodes, const ListingStyle& style, Output& output);

  bool Begin(const EntryStart& entry) override;
  bool Missing() override;
  bool Take(const Hit& hit, const bgl::Label& label) override;
  bool EntryEnds() override;

  // The hits that a file holds of one kind of place are counted together.
  struct Kind {
    bgl::HitClass hitClass;
    std::string_view where;  // the record or section
    bgl::Detail detail;
    friend bool operator==(const Kind&, const Kind&) = default;
  };

 private:
  struct KindCount {
    Kind kind;
    std::int64_t hits = 0;
    std::int64_t listed = 0;
  };
  struct Line {
    std::uint64_t position;
    std::size_t kind;  // of the code's kinds
    std::string text;
  };
  // What one code has in the current file.
  struct CodeHits {
    std::int64_t hits = 0;
    std::vector<KindCount> kinds;  // in the order first found
    std::vector<Line> lines;       // the first few of each kind, in order of position
  };

  bool Listed(bgl::HitClass hitClass) const;
  std::string Colour(std::string_view text, std::string_view colour) const;
  std::string HitLine(const Hit& hit, const bgl::Label& label) const;
  std::string Counts(std::size_t code) const;
  std::string Header();

  std::vector<std::string> codes_;  // as shown
  ListingStyle style_;
  Output& output_;
  std::string path_;  // the entry's, as shown
  std::int64_t lineNumber_ = 0;
  bool headed_ = false;      // the entry's header is printed
  bool anyPrinted_ = false;  // an entry's header or a missing entry
  bool afterHits_ = false;   // the last printed was an entry's hits
  std::vector<CodeHits> hits_;
};

// The count with a comma between each three digits: "5,043".
std::string Grouped(std::int64_t count);

}  // namespace vorlane::cli
