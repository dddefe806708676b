// The add loop's progress for the benchmarks: notes the longest stretch
// the event pump was kept waiting, and never asks the loop to stop.
#pragma once

#include <algorithm>
#include <chrono>

#include "render/image_add_loop.h"

namespace tl::bench {

class GapWatch final : public ImageAddProgress {
 public:
  using Clock = std::chrono::steady_clock;
  explicit GapWatch(Clock::time_point start) : last_(start) {}
  bool Pump() override {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    return false;
  }
  // The longest wait in milliseconds, the one up to `end` included.
  double LongestMs(Clock::time_point end) const {
    return std::chrono::duration<double, std::milli>(std::max(longest_, end - last_)).count();
  }

 private:
  Clock::time_point last_;
  Clock::duration longest_{};
};

}  // namespace tl::bench
