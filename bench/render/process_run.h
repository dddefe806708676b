// Runs another program to its end and measures it: the benchmarks that set
// the program beside other tools time each as a process of its own.
#pragma once

#include <string>
#include <vector>

namespace tl::bench {

struct ProcessRun {
  bool ok = false;  // started, and exited with status 0
  double milliseconds = 0;
  double peakMegabytes = 0;  // the child's peak resident size
};

// `args[0]` is looked up in PATH like a shell does.
ProcessRun RunProcess(std::vector<std::string> args);

// What `FastestRuns` keeps of one command.
struct CommandFigures {
  double milliseconds = 0;   // the fastest run
  double peakMegabytes = 0;  // the largest peak of any run
};

// Runs the commands in turn, `repeats` rounds, so that a change of load
// falls on all of them alike. False (after a message naming it) when a run
// fails.
bool FastestRuns(const std::vector<std::vector<std::string>>& commands, const std::vector<const char*>& names,
                 int repeats, std::vector<CommandFigures>& figures);

}  // namespace tl::bench
