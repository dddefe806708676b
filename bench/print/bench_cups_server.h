// The tests' own CUPS server for a benchmark program, started once for the
// whole run; null when it did not start.
#pragma once

#include <memory>

#include "tests/print/cups_server.h"

namespace tl::bench {

inline tl::test::CupsServer* BenchCupsServer() {
  static const std::unique_ptr<tl::test::CupsServer> server = [] {
    auto started = std::make_unique<tl::test::CupsServer>();
    return started->Start() ? std::move(started) : nullptr;
  }();
  return server.get();
}

}  // namespace tl::bench
