/*
 * Scans one entry's file for the query, building the window search once per scanner. Each hit
 * becomes a code or ILS record through a counting sink. A negative descriptor or a failed first
 * read gives a missing-file record instead.
 */
#include "scan/scan_file.h"

#include <utility>

#include "scan/code_page.h"
#include "scan/pack_ident.h"
#include "scan/records.h"

namespace vorlane {
namespace {

// Forms each hit's record and hands it on, counting the hits.
class RecordingHits final : public HitSink {
 public:
  RecordingHits(const std::string& code, const std::string& path, RecordSink& records)
      : code_(code), path_(path), records_(records) {}

  bool Take(const Hit& hit) override {
    // Every kind other than Code is written as an ILS record.
    if (hit.kind == HitKind::Code) {
      WriteCodeHitRecord(records_, code_, path_, hit.position);
    } else {
      WriteIlsHitRecord(records_, code_, path_, hit.position);
    }
    ++count_;
    // This sink never asks the search to stop.
    return true;
  }

  std::int64_t count() const { return count_; }

 private:
  // Held by reference: the code and path must outlive this object, which lasts one Scan call.
  const std::string& code_;
  const std::string& path_;
  RecordSink& records_;
  std::int64_t count_ = 0;
};

}  // namespace

ScanQuery MakeScanQuery(std::string_view code, std::string_view toleranceText) {
  ScanQuery query;
  query.upperCode = UpperCase1252(code);
  const std::int64_t tolerance = ParseTolerance(toleranceText);
  // A negative tolerance leaves targets empty, so no window is searched and no hit record is
  // written.
  if (tolerance >= 0) {
    const std::uint32_t ident = PackIdent(query.upperCode);
    query.targets = TargetSet{{{ShiftedTarget(ident), PlainTarget(ident)}}, static_cast<std::uint32_t>(tolerance)};
  }
  return query;
}

FileScanner::FileScanner(ScanQuery query, const KernelInfo& kernel) : query_(std::move(query)) {
  if (query_.targets) search_.emplace(*query_.targets, kernel);
}

std::int64_t FileScanner::Scan(const SceneryFile& file, std::int64_t entryIndex, RecordSink& sink) {
  RecordingHits hits(query_.upperCode, file.path(), sink);
  StreamEnd end = StreamEnd::Unreadable;
  if (file.fd() >= 0) {
    end = StreamEnd::Complete;
    // Without targets an open file counts as complete: it gets neither hits nor a missing-file
    // record.
    if (search_) end = ScanStream(file.fd(), *search_, buffers_, hits);
  }
  // The record numbers entries from 1, so entry 0 is written as 1.
  if (end == StreamEnd::Unreadable) WriteMissingFileRecord(sink, file.path(), entryIndex + 1);
  return hits.count();
}

}  // namespace vorlane
