#include "render/worker_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace tl {
namespace {

// Enough for the scheduler to favour the interface thread clearly, little
// enough that the workers still have the idle cores to themselves.
constexpr int kNiceSteps = 5;

}  // namespace

void YieldToInterfaceThread() {
  thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
  // On Linux the nice value belongs to the thread named by its id.
  const id_t thread = id_t(syscall(SYS_gettid));
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, now + kNiceSteps);
}

}  // namespace tl
