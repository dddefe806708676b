// Worker threads that decode pictures give way to the interface thread: on
// a machine with as many busy workers as cores, the thread that pumps the
// events would otherwise wait its turn behind them.
#pragma once

namespace tl {

// Lowers the calling thread's priority a few steps (once per thread).
void YieldToInterfaceThread();

}  // namespace tl
