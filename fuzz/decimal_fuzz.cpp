// Feeds arbitrary bytes to the number reader and checks it against the C
// library's own strtod and strtof in the "C" locale: the same value (or both
// not a number), the same characters read, the same overflow. A text that
// the C library reads as hexadecimal is left out (the program never reads
// that form). Each value read is then written back with "%.*g" and "%.0f"
// and compared with printf's own text.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <string>
#include <locale.h>

#include "platform/decimal.h"

namespace {

locale_t LocaleC() {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

bool Hexadecimal(const std::string& t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  return i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X');
}

bool Pareils(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

template <class T>
void Comparer(const std::string& t, const platform::decimal::Parsed& lu, T (*reference)(const char*, char**, locale_t)) {
  char* fin = nullptr;
  errno = 0;
  const double attendu = static_cast<double>(reference(t.c_str(), &fin, LocaleC()));
  const bool hors = errno == ERANGE;
  if (static_cast<std::size_t>(fin - t.c_str()) != lu.end) std::abort();
  if (hors != lu.outOfRange || !Pareils(attendu, lu.value)) std::abort();
}

void Ecrire(double v) {
  if (!std::isfinite(v)) return;
  char buf[512];
  for (int p : {1, 7, 9, 15, 17}) {
    std::snprintf(buf, sizeof buf, "%.*g", p, v);
    if (platform::decimal::formatG(v, p) != buf) std::abort();
  }
  if (std::fabs(v) < 1e300) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    if (platform::decimal::formatFixed(v, 0) != buf) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string t(reinterpret_cast<const char*>(data), size);
  if (t.find('\0') != std::string::npos || Hexadecimal(t)) return 0;
  const auto d = platform::decimal::parseDouble(t);
  Comparer<double>(t, d, ::strtod_l);
  const auto f = platform::decimal::parseSingle(t);
  Comparer<float>(t, f, ::strtof_l);
  Ecrire(d.value);
  Ecrire(f.value);
  return 0;
}
