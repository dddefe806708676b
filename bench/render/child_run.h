// Runs one measurement in a child process of its own, so that its peak
// memory is its own, and brings its plain result back through a pipe.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace tl::bench {

// `run` is called in the child and returns the result; a child that fails
// ends the benchmark with a message.
template <class Result, class Run>
Result InChildProcess(Run run) {
  static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
  int ends[2];
  if (pipe(ends) != 0) std::exit(1);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const Result r = run();
    _exit(write(ends[1], &r, sizeof r) == ssize_t(sizeof r) ? 0 : 1);
  }
  close(ends[1]);
  Result r{};
  const bool got = read(ends[0], &r, sizeof r) == ssize_t(sizeof r);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a run failed\n");
    std::exit(1);
  }
  return r;
}

}  // namespace tl::bench
