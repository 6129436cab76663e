/*
 * Turns each Detail value into the short lower-case phrase printed beside a hit's class.
 */
#include "bgl/label.h"

namespace vorlane::bgl {

// The switch names every enumerator; the trailing return covers a value outside the enum, such as
// one cast from a bare integer, and gives an empty phrase.
std::string_view DetailText(Detail detail) {
  switch (detail) {
    // None has no phrase, so a label that needs no detail prints nothing extra.
    case Detail::None: return "";
    case Detail::FileHeader: return "file header";
    case Detail::SectionPointers: return "section pointers";
    case Detail::SubsectionTable: return "subsection table";
    case Detail::NoSection: return "no section covers it";
    case Detail::CrossesEnd: return "crosses the end of its record or subsection";
    case Detail::NoMagic: return "no BGL magic";
    case Detail::BadHeader: return "header cut short or not a BGL header";
    case Detail::SectionsBeyondFile: return "section pointers leave the file";
    case Detail::BadTable: return "subsection table leaves the file or does not match its count";
    case Detail::BadSubsection: return "subsection data leaves the file or is not whole entries";
    case Detail::BadRecord: return "record size leaves its container";
    case Detail::Overlap: return "two parts of the file claim the same bytes";
    case Detail::TooLarge: return "more sections and subsections than the reader follows";
    case Detail::OutsideFile: return "not within the file";
    case Detail::ReadFailed: return "read failed";
    case Detail::FileShrank: return "file shorter than when its scan started";
  }
  return "";
}

}  // namespace vorlane::bgl
