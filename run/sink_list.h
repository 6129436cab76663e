// Sinks told one after another, in the order given, each only while it
// takes more: once a call to a sink answers no, that sink is told nothing
// more.
#pragma once

#include <algorithm>
#include <vector>

namespace vorlane {

template <typename Sink>
class SinkList {
 public:
  explicit SinkList(const std::vector<Sink*>& sinks) {
    for (Sink* sink : sinks) places_.push_back({sink});
  }

  // Calls call(sink), which answers whether the sink takes more, for each
  // sink that still does, unless halted() says to stop first.
  template <typename Call, typename Halted>
  void ForEach(Call call, Halted halted) {
    for (Place& place : places_) {
      if (halted()) return;
      if (place.taking) place.taking = call(*place.sink);
    }
  }

  template <typename Call>
  void ForEach(Call call) {
    ForEach(call, [] { return false; });
  }

  // Whether a sink that still takes more meets the condition.
  template <typename Condition>
  bool AnyTaking(Condition condition) const {
    return std::any_of(places_.begin(), places_.end(),
                       [&condition](const Place& place) { return place.taking && condition(*place.sink); });
  }

  bool AnyTaking() const {
    return AnyTaking([](const Sink&) { return true; });
  }

 private:
  struct Place {
    Sink* sink;
    bool taking = true;
  };
  std::vector<Place> places_;
};

}  // namespace vorlane
