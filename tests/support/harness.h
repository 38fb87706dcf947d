#pragma once
// A fresh world for each test: shared state reset, a headless runtime on
// virtual time, and a temporary folder mapped as drive C:.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "support/tempdir.h"

namespace testsupport {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;
  void TearDown() override;

  // A file under drive C:, written as given (bytes) or read back.
  std::filesystem::path writeC(const std::string& relative, std::string_view bytes) { return c.write(relative, bytes); }
  std::string readC(const std::string& relative) const { return c.read(relative); }
  bool existsC(const std::string& relative) const;

  TempDir c;
  platform::VirtualClock* clock = nullptr;
  platform::HeadlessDriver* driver = nullptr;
};

}  // namespace testsupport
