// The add loop's progress for the benchmarks: notes the longest stretch
// the event pump was kept waiting, which file it fell on and how much of
// it the interface thread spent running (the rest it waited for a core),
// and never asks the loop to stop.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>

#include "render/image_add_loop.h"

namespace tl::bench {

class GapWatch final : public ImageAddProgress {
 public:
  using Clock = std::chrono::steady_clock;
  explicit GapWatch(Clock::time_point start) : last_(start), lastCpuMs_(ThreadCpuMs()) {}
  void FileStarting(int32_t added, int32_t failed) override { file_ = added - failed; }
  bool Pump() override {
    const Clock::time_point now = Clock::now();
    const double cpuMs = ThreadCpuMs();
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestFile_ = file_;
      longestRanMs_ = cpuMs - lastCpuMs_;
    }
    last_ = now;
    lastCpuMs_ = cpuMs;
    return false;
  }
  // The longest wait in milliseconds, the one up to `end` included.
  double LongestMs(Clock::time_point end) const { return Ms(std::max(longest_, end - last_)); }
  // The wait from the last pump to `end`: the loop's closing pass.
  double ClosingMs(Clock::time_point end) const { return Ms(end - last_); }
  // The file (counted from 1) the longest wait among the pumps fell on.
  int LongestFile() const { return longestFile_; }
  // How long the interface thread ran during that wait.
  double LongestRanMs() const { return longestRanMs_; }

 private:
  static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  }

  Clock::time_point last_;
  Clock::duration longest_{};
  double lastCpuMs_;
  int file_ = 0;
  int longestFile_ = 0;
  double longestRanMs_ = 0;
};

}  // namespace tl::bench
