#include "run/hit_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vorlane {
namespace {

class CollectedHits final : public HitSink {
 public:
  bool Take(const Hit& hit) override {
    hits.push_back(hit);
    return true;
  }
  std::vector<Hit> hits;
};

// Enough hits to fill the buffer many times over while the writing side
// drains it, and an end that comes after the last of them; in a buffer that
// takes its memory as hits come, and in one prepared beforehand, whose
// batches go round between the two sides.
TEST(HitBuffer, HandsOverEveryHitInOrderThenTheEnd) {
  std::vector<Hit> sent;
  for (std::uint64_t k = 0; k < 20 * HitBuffer::kBatchHits + 7; ++k) {
    sent.push_back({k * 3, static_cast<std::uint32_t>(k % 64), k % 2 ? HitKind::Ils : HitKind::Code});
  }
  for (const bool prepared : {false, true}) {
    HitBuffer buffer;
    if (prepared) buffer.Prepare();
    std::thread searching([&] {
      for (const Hit& hit : sent) buffer.Take(hit);
      buffer.Finish(SearchEnd::ReadError);
    });
    CollectedHits written;
    EXPECT_EQ(buffer.DrainInto(written), SearchEnd::ReadError) << prepared;
    searching.join();
    EXPECT_EQ(written.hits, sent) << prepared;
  }
}

TEST(HitBuffer, AStretchWithoutHitsGivesItsEnd) {
  HitBuffer buffer;
  CollectedHits written;
  buffer.Finish(SearchEnd::Complete);
  EXPECT_EQ(buffer.DrainInto(written), SearchEnd::Complete);
  EXPECT_TRUE(written.hits.empty());
}

TEST(HitBuffer, AbandoningReleasesASearchWaitingForRoomAndStopsIt) {
  HitBuffer buffer;
  // The hit that fills the batch being filled while every other one waits.
  const std::size_t fill = (HitBuffer::kMaxBatches + 1) * HitBuffer::kBatchHits;
  std::atomic<std::size_t> taken{0};
  std::thread searching([&] {
    while (buffer.Take({taken, 0, HitKind::Code})) ++taken;  // runs for ever if never told to stop
    buffer.Finish(SearchEnd::Stopped);
  });
  while (taken < fill - 1) std::this_thread::yield();  // the search now waits for room, or is about to
  buffer.Abandon();
  searching.join();  // hangs, and the test times out, if the waiting search is never released
  EXPECT_FALSE(buffer.Searched(0));
}

// The writing side's destination fails: the searching side learns it at its
// next hit and stops, instead of searching on for nobody.
TEST(HitBuffer, ARefusedHitStopsTheSearch) {
  class Refusing final : public HitSink {
   public:
    bool Take(const Hit&) override { return false; }
  } refusing;
  HitBuffer buffer;
  std::size_t taken = 0;
  std::thread searching([&] {
    while (buffer.Take({taken, 0, HitKind::Code})) ++taken;
    buffer.Finish(SearchEnd::Stopped);
  });
  EXPECT_EQ(buffer.DrainInto(refusing), std::nullopt);
  searching.join();
  // While the writing side holds the batch that it took, the searching side
  // may fill the places it freed before the refusal reaches it: the batch
  // taken, the batches waiting and the one being filled.
  EXPECT_LE(taken, (HitBuffer::kMaxBatches + 2) * HitBuffer::kBatchHits);
}

}  // namespace
}  // namespace vorlane
