// The runtime's number texts.
#include <gtest/gtest.h>

#include "platform/basic.h"

namespace {

// A number that is not negative gets a blank where the minus sign would stand, so 30 gives " 30".
TEST(Basic, NumberTextsKeepTheRuntimesForm) {
  struct Cas {
    double v;
    const char* simple;
  };
  // Singles keep seven significant digits: 1234567 is written in full, while 123456789 is rounded
  // to 1.234568E+08 and 1e7, with eight digits, takes an exponent.
  for (const Cas& c : std::initializer_list<Cas>{{30, " 30"},
                                                 {-30, "-30"},
                                                 {32400, " 32400"},
                                                 {1234567, " 1234567"},
                                                 {2.25, " 2.25"},
                                                 {-2.5, "-2.5"},
                                                 {0, " 0"},
                                                 {1e7, " 1E+07"},
                                                 {123456789, " 1.234568E+08"}})
    EXPECT_EQ(platform::StrSingle(c.v), c.simple) << c.v;
  EXPECT_EQ(platform::StrDouble(86399.5), " 86399.5");
  EXPECT_EQ(platform::StrDouble(500), " 500");
}

}  // namespace
