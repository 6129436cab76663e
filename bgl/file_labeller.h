// Labels the hits of one file: says for each position where its four bytes
// sit in the file's structure (see bgl/label.h). The file's header, section
// pointers and subsection tables are read at the first hit, and the record
// chain that holds a hit is walked from where the previous hit left it, so
// that the hits of a file, asked for in ascending order of position, cost
// one walk of the parts that hold them however many there are. Positions in
// any other order get the same labels, at the cost of walking again.
//
// Nothing is read beyond the size the file had when its scan started, and a
// file that is not what it claims gets the labels damaged or not-bgl.
#pragma once

#include <cstdint>
#include <optional>

#include "base/file.h"
#include "bgl/block_reader.h"
#include "bgl/file_structure.h"
#include "bgl/label.h"
#include "bgl/record_chain.h"

namespace vorlane::bgl {

class FileLabeller {
 public:
  // file stays open while the labeller is used; size is the file's size
  // when its scan started.
  FileLabeller(const File& file, std::uint64_t size) : reader_(file, size) {}
  FileLabeller(const FileLabeller&) = delete;
  FileLabeller& operator=(const FileLabeller&) = delete;

  // The label of the four bytes at position.
  Label LabelAt(std::uint64_t position);

 private:
  void LabelInPart(const Part& part, std::uint64_t position, Label& label);
  void LabelInChain(const Part& part, std::uint64_t position, Label& label);
  void LabelInRecord(const RecordHead& head, std::uint64_t position, Label& label);
  void LabelInNameList(const RecordHead& head, std::uint64_t position, Label& label);
  void LabelInIndex(const Part& part, std::uint64_t position, Label& label);
  Detail ProveChildren(const RecordHead& head, std::uint32_t fixedPart);

  BlockReader reader_;
  std::optional<FileStructure> structure_;  // read at the first hit
  // The chain of records that fills the subsection of the last hit.
  const Part* chainPart_ = nullptr;
  std::optional<RecordChain> chain_;
  // The airport record whose child records were last walked, what the walk
  // found, and the walk that finds the child that holds a hit.
  std::optional<std::uint64_t> provenRecord_;
  Detail provenDetail_ = Detail::None;
  std::optional<RecordChain> children_;
};

}  // namespace vorlane::bgl
