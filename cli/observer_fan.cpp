/*
 * Passes each RunObserver call on to every observer added, in the order added, with none skipped.
 * Only pointers are kept, so each observer must stay alive as long as the fan is called.
 */
#include "cli/observer_fan.h"

namespace vorlane::cli {

void ObserverFan::EntryStarts(std::int64_t index, const std::string& path) {
  for (RunObserver* observer : observers_) observer->EntryStarts(index, path);
}

void ObserverFan::HitWritten(std::size_t code, const Hit& hit, const std::string& path) {
  for (RunObserver* observer : observers_) observer->HitWritten(code, hit, path);
}

void ObserverFan::Searched(std::uint64_t end) {
  for (RunObserver* observer : observers_) observer->Searched(end);
}

void ObserverFan::MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) {
  for (RunObserver* observer : observers_) observer->MissingWritten(code, path, lineNumber);
}

}  // namespace vorlane::cli
