/*
 * Gives each test a clean program and clears it away afterwards. The constructor resets the shared
 * state, installs a headless runtime and maps C: to the temporary folder, and the destructor
 * undoes this. A call the driver did not expect fails the test, and so does a leftover it still
 * holds at TearDown.
 */
#include "support/harness.h"

#include "platform/fs.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "state/reset.h"

namespace testsupport {

ScreenTest::ScreenTest() {
  state::resetAll();
  startup::oublierEcrans();
  auto h = platform::installHeadlessRuntime();
  clock = h.clock;
  driver = h.driver;
  driver->onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  platform::fs::drives().clear();
  platform::fs::drives().set('C', c.path());
  platform::fs::chDir("C:\\");
  platform::proc::clearProgramMap();
  platform::proc::forgetStarted();
}

void ScreenTest::TearDown() {
  // Checked here rather than in the destructor, which removes the runtime the driver came with.
  for (const auto& left : driver->leftovers()) ADD_FAILURE() << "not used: " << left;
}

ScreenTest::~ScreenTest() {
  startup::oublierEcrans();
  platform::installPrinter(nullptr);
  platform::installRuntime(nullptr);
  platform::fs::drives().clear();
  state::resetAll();
}

bool ScreenTest::existsC(const std::string& relative) const {
  return std::filesystem::exists(c.path() / relative);
}

}  // namespace testsupport
