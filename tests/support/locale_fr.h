#pragma once
// The C library's locale of a French desktop (fr_FR.UTF-8, a decimal comma)
// for the time of a test, as the toolkit sets it from the environment. A
// system without that locale fails the test, saying how to make it.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class LocaleFrancaise {
 public:
  LocaleFrancaise();
  ~LocaleFrancaise();
  LocaleFrancaise(const LocaleFrancaise&) = delete;
  LocaleFrancaise& operator=(const LocaleFrancaise&) = delete;
  // False (and the test failed) when the system has no such locale.
  bool active() const { return active_; }

 private:
  std::string avant_;
  bool active_ = false;
};

// Runs `cas` under the locale the test started in, then under the French
// one: the same texts and values are expected of both.
template <class F>
void SousLesDeuxLocales(F&& cas) {
  {
    SCOPED_TRACE("the locale the tests started in");
    cas();
  }
  LocaleFrancaise fr;
  if (!fr.active()) return;
  SCOPED_TRACE("fr_FR.UTF-8");
  cas();
}

}  // namespace testsupport
