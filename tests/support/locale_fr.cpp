/*
 * Switches the whole process to fr_FR.UTF-8 and back, failing the test if that locale is missing
 * or has no decimal comma.
 */
#include "support/locale_fr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace testsupport {

LocaleFrancaise::LocaleFrancaise() {
  // Copied at once, because the next setlocale call may overwrite the string returned.
  if (const char* l = std::setlocale(LC_ALL, nullptr)) avant_ = l;
  active_ = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  if (!active_) {
    ADD_FAILURE() << "the locale fr_FR.UTF-8 is missing (on Debian: the package locales, then "
                     "fr_FR.UTF-8 UTF-8 in /etc/locale.gen and locale-gen)";
    return;
  }
  // The locale really writes a comma: otherwise the test would prove nothing.
  EXPECT_EQ(std::strcmp(std::localeconv()->decimal_point, ","), 0) << "fr_FR.UTF-8 without a decimal comma";
}

LocaleFrancaise::~LocaleFrancaise() { std::setlocale(LC_ALL, avant_.empty() ? "C" : avant_.c_str()); }

}  // namespace testsupport
