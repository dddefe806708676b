// The CUPS test server of a test program: a gtest environment starts it
// before the first case and stops it, with every process it started,
// after the last.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "tests/print/cups_server.h"

namespace tl::test {
namespace {

CupsServer* suiteServer = nullptr;

// Starts the server once for the test program and stops it at its end.
class CupsServerEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    auto server = std::make_unique<CupsServer>();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    if (server->Start()) {
      suiteServer = server.release();
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
      std::fprintf(stderr, "CUPS test server on %s started in %lld ms\n", suiteServer->Socket().c_str(),
                   static_cast<long long>(ms));
      return;
    }
    ADD_FAILURE() << "The CUPS test server did not start: " << server->Failure();
  }
  void TearDown() override {
    delete suiteServer;
    suiteServer = nullptr;
  }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new CupsServerEnvironment);

}  // namespace

CupsServer* SuiteCupsServer() { return suiteServer; }

}  // namespace tl::test
