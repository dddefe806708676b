// The program's first step, before any window: become the first instance,
// or hand the command line over to the running one and end, or, when that
// one does not answer in time, end (two programs would fight over the same
// preferences and recent files).
#pragma once

#include "app/shell/command_line.h"
#include "app/shell/single_instance.h"

namespace tl {

enum class InstanceStart {
  First,       // `instance` listens; its TextReceived brings the later hand-overs
  HandedOver,  // the running instance took the command line: end now
  Alone,       // no instance could be reached or made: start anyway
  NoAnswer,    // a running instance took the connection but did not answer within 2 s
};

InstanceStart StartInstance(CSingleInstance& instance, const AppCommandLineInfo& info);

}  // namespace tl
