// Numbers read and written with a point whatever the C library's locale: a
// French desktop's locale makes strtod and printf use a comma.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/affectation.h"
#include "platform/basic.h"
#include "platform/decimal.h"
#include "support/locale_fr.h"

namespace {

using testsupport::SousLesDeuxLocales;
using platform::decimal::parseDouble;
using platform::decimal::parseSingle;

// A single float target, so that affecter's own reading of numbers is tried beside Val.
struct Simple {
  float v = 0;
  void visiter(platform::Variables& vars) { vars("v", v); }
};

TEST(Decimal, NumberTextsAreReadAndWrittenWithAPointUnderAFrenchLocale) {
  // The whole body runs under both locales, so a conversion that follows the locale's comma would
  // fail in one of them.
  SousLesDeuxLocales([] {
    for (const auto& [texte, valeur] : std::initializer_list<std::pair<const char*, float>>{
             {"1.52", 1.52f}, {"0.68", 0.68f}, {"-3.5", -3.5f}, {"1E+07", 1e7f}, {"4.9", 4.9f}}) {
      SCOPED_TRACE(texte);
      // The result is narrowed to float before comparing, since 1.52 as a double differs from
      // 1.52f.
      EXPECT_EQ(static_cast<float>(platform::Val(texte)), valeur);
      Simple s;
      EXPECT_EQ(platform::affecter([&](platform::Variables& v) { s.visiter(v); }, "v", texte).erreur, "");
      EXPECT_EQ(s.v, valeur);
    }
    struct Ecrit {
      double v;
      const char *simple, *dbl;
    };
    for (const Ecrit& e : std::initializer_list<Ecrit>{{1.5, " 1.5", " 1.5"},
                                                       {29.7, " 29.7", " 29.7"},
                                                       {0.68, " 0.68", " 0.68"},
                                                       {1E-05, " 1E-05", " 1E-05"},
                                                       {-40481.07, "-40481.07", "-40481.07"}}) {
      EXPECT_EQ(platform::StrSingle(e.v), e.simple) << e.v;
      EXPECT_EQ(platform::StrDouble(e.v), e.dbl) << e.v;
    }
    // A comma is refused even where the locale uses it, and the fresh object keeps its 0, so
    // nothing was written from the leading 1.
    Simple s;
    EXPECT_NE(platform::affecter([&](platform::Variables& v) { s.visiter(v); }, "v", "1,5").erreur, "");
    EXPECT_EQ(s.v, 0);
  });
}

// The reader reads as strtod does in the "C" locale: where it stops, and
// what it gives beyond the type.
TEST(Decimal, TheReaderStopsAndOverflowsAsTheCLibraryDoes) {
  // fin is the number of characters consumed, leading blanks and sign included; it is 0 when no
  // number was found. hors marks a result outside the type's normal range.
  struct Cas {
    const char* texte;
    double valeur;
    std::size_t fin;
    bool hors = false;
  };
  const double inf = std::numeric_limits<double>::infinity();
  SousLesDeuxLocales([&] {
    // In the first text, three blanks and "+2.5" make 7 characters, and x stops the reading. "1e"
    // ends at 1 because an exponent without digits is not consumed. "0.00001e-330" is 1e-335, too
    // small for a double, so it gives 0 and is flagged. 1e-310 is flagged too but keeps its value,
    // being subnormal.
    for (const Cas& c : std::initializer_list<Cas>{{"  \t+2.5x", 2.5, 7},
                                                   {"-0.125", -0.125, 6},
                                                   {".5", 0.5, 2},
                                                   {"5.", 5, 2},
                                                   {"1e", 1, 1},
                                                   {"1E-2", 0.01, 4},
                                                   {"1,5", 1, 1},
                                                   {"", 0, 0},
                                                   {"-", 0, 0},
                                                   {"+-1", 0, 0},
                                                   {"- 1", 0, 0},
                                                   {"e5", 0, 0},
                                                   {"1e400", inf, 5, true},
                                                   {"-1e400", -inf, 6, true},
                                                   {"1e-400", 0, 6, true},
                                                   {"0.00001e-330", 0, 12, true},
                                                   {"1e-310", 1e-310, 6, true}}) {
      SCOPED_TRACE(c.texte);
      const auto r = parseDouble(c.texte);
      EXPECT_EQ(r.value, c.valeur);
      EXPECT_EQ(r.end, c.fin);
      EXPECT_EQ(r.outOfRange, c.hors);
    }
    // The limits are those of float, not double: 1e39 lies above its maximum of about 3.4028e38,
    // which 3.4e38 does not reach, and 1e-40 is below its smallest normal value.
    const auto simple = parseSingle("1e39");
    EXPECT_TRUE(simple.outOfRange);
    EXPECT_TRUE(std::isinf(simple.value));
    // The value is rounded to float first and then widened, so it equals 0.1f and not the double
    // 0.1.
    EXPECT_EQ(parseSingle("0.1").value, static_cast<double>(0.1f));
    EXPECT_FALSE(parseSingle("3.4e38").outOfRange);
    EXPECT_TRUE(parseSingle("1e-40").outOfRange);
    EXPECT_EQ(platform::decimal::formatG(0.68, 3), "0.68");
    // The exponent 7 is not below the 7 digits asked for, so the exponent form is chosen, here
    // with a small e.
    EXPECT_EQ(platform::decimal::formatG(1e7, 7), "1e+07");
    // The fixed form never turns to an exponent, so the text can be long: 21 digits here.
    EXPECT_EQ(platform::decimal::formatFixed(2.5e20, 0), "250000000000000000000");
    EXPECT_EQ(platform::decimal::formatFixed(-1.25, 2), "-1.25");
  });
}

}  // namespace
