// Where a run's entries come from, one after another in order: the lines of
// a list file, or the files found below a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "run/list_file.h"
#include "scan/scenery_file.h"

namespace vorlane {

class EntrySource {
 public:
  virtual ~EntrySource() = default;
  // The next entry; empty when there are no more, when the rest can no
  // longer be read (failed()), or when no descriptor was free to read it
  // (lackedDescriptor(): asked again once other files have closed, it may
  // give the entry).
  virtual std::optional<std::string> Next() = 0;
  virtual bool failed() const = 0;
  virtual bool lackedDescriptor() const { return false; }
  // Opens the file that an entry given by Next names, for reading. Called
  // from any of the run's threads, also while Next is called on another.
  virtual SceneryFile Open(const std::string& entry) const { return SceneryFile(entry); }
  // The descriptors that the source holds, or opens while it gives an entry.
  virtual std::size_t descriptors() const { return 0; }
};

// The first `count` entries of the list file, each fetched when it is due:
// the file is opened afresh for every entry and read on from where the
// entry before it ended. An entry is given as the list holds it, and opened
// from the list's folder (PathFrom), whatever the current folder is.
class ListEntries final : public EntrySource {
 public:
  ListEntries(std::string listPath, std::int64_t count);

  std::optional<std::string> Next() override;
  bool failed() const override { return position_.failed; }
  bool lackedDescriptor() const override { return position_.noDescriptor; }
  SceneryFile Open(const std::string& entry) const override;
  std::size_t descriptors() const override { return 1; }

 private:
  std::string listPath_;
  std::string folder_;
  std::int64_t left_;
  ListPosition position_;
};

}  // namespace vorlane
