// Where a run's entries come from, one after another in order: the lines of
// a list file, or the files found below a folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/list_file.h"
#include "scan/scenery_file.h"

namespace vorlane {

class EntrySource {
 public:
  virtual ~EntrySource() = default;
  // The next entry; empty when there are no more, or when the rest can no
  // longer be read, which failed() then tells.
  virtual std::optional<std::string> Next() = 0;
  virtual bool failed() const = 0;
  // Opens the file that an entry given by Next names, for reading.
  virtual SceneryFile Open(const std::string& entry) const { return SceneryFile(entry); }
};

// The first `count` entries of the list file, each fetched when it is due:
// the file is opened afresh for every entry and read on from where the
// entry before it ended.
class ListEntries final : public EntrySource {
 public:
  ListEntries(std::string listPath, std::int64_t count) : listPath_(std::move(listPath)), left_(count) {}

  std::optional<std::string> Next() override;
  bool failed() const override { return position_.failed; }

 private:
  std::string listPath_;
  std::int64_t left_;
  ListPosition position_;
};

}  // namespace vorlane
