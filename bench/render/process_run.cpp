/*
 * Runs commands as child processes and measures each one's wall time and peak resident memory.
 * FastestRuns runs every command once per repeat, in turn, keeping each command's fastest time and
 * largest peak, and stops at the first failure.
 */
#include "bench/render/process_run.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

extern char** environ;

namespace tl::bench {

ProcessRun RunProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  // `args` is taken by value, so this owned copy can hand out the mutable char pointers that spawn
  // needs.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // If the spawn fails, the result is returned unwaited, with its default figures.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives megabytes for this child
  // alone.
  run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

bool FastestRuns(const std::vector<std::vector<std::string>>& commands, const std::vector<const char*>& names,
                 int repeats, std::vector<CommandFigures>& figures) {
  figures.assign(commands.size(), CommandFigures{});
  for (int r = 0; r < repeats; ++r)
    for (size_t k = 0; k < commands.size(); ++k) {
      const ProcessRun run = RunProcess(commands[k]);
      if (!run.ok) {
        std::fprintf(stderr, "%s failed\n", names[k]);
        return false;
      }
      // The first repeat seeds the time, since the zeroed start would never be beaten.
      if (r == 0 || run.milliseconds < figures[k].milliseconds) figures[k].milliseconds = run.milliseconds;
      figures[k].peakMegabytes = std::max(figures[k].peakMegabytes, run.peakMegabytes);
    }
  return true;
}

}  // namespace tl::bench
