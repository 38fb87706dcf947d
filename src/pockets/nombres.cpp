/*
 * Parses decimal text strictly and narrows the result to the sizes that settings and screens use.
 * Nombre yields a finite double or nothing; Entier16 and Simple then refuse what does not fit, so
 * a bad entry never wraps.
 */
#include "pockets/nombres.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/basic.h"
#include "platform/decimal.h"

namespace pockets {

std::optional<double> Nombre(std::string_view texte) {
  std::size_t a = 0, b = texte.size();
  auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (a < b && blanc(texte[a])) ++a;
  while (b > a && blanc(texte[b - 1])) --b;
  const std::string t(texte.substr(a, b - a));
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  }
  // Digits on either side of the point count together: "5." and ".5" pass, "." and "-" do not.
  if (chiffres == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t k = j;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    // An exponent needs a digit, so "1e" and "1e+" are refused.
    if (k == j) return std::nullopt;
    i = k;
  }
  if (i != t.size()) return std::nullopt;
  const double v = platform::decimal::toDouble(t);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> Entier16(double v) {
  const double r = std::nearbyint(v);
  // Tested after rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and is refused. Written
  // as a negation so that NaN fails too.
  if (!(r >= std::numeric_limits<short>::min() && r <= std::numeric_limits<short>::max())) return std::nullopt;
  return static_cast<int>(r);
}

std::optional<float> Simple(double v) {
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

int Arrondi(double v) {
  const double r = std::nearbyint(v);
  // Out of range, or NaN, gives 0 because the cast would be undefined.
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(r);
}

std::string TexteSimple(double v) { return platform::LTrim(platform::StrSingle(v)); }

}  // namespace pockets
