#include "platform/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform::decimal {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number that from_chars found beyond its type is too large (else
// too small): its decimal magnitude from the digits and the exponent.
bool tooLarge(std::string_view digits) {
  long magnitude = 0;
  std::size_t i = 0;
  bool seen = false;  // a digit other than 0
  for (; i < digits.size() && isDigit(digits[i]); ++i) {
    if (digits[i] != '0') seen = true;
    if (seen) ++magnitude;
  }
  if (i < digits.size() && digits[i] == '.') {
    for (++i; i < digits.size() && isDigit(digits[i]) && !seen; ++i) {
      if (digits[i] != '0') seen = true;
      else --magnitude;
    }
    while (i < digits.size() && isDigit(digits[i])) ++i;
  }
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    ++i;
    const bool negative = i < digits.size() && digits[i] == '-';
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
    long exponent = 0;
    for (; i < digits.size() && isDigit(digits[i]); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (digits[i] - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

template <class T>
Parsed parse(std::string_view t) {
  Parsed r;
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // from_chars takes no sign of its own before the digits.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) return r;
  const char* first = t.data() + i;
  const char* last = t.data() + t.size();
  T v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec == std::errc::invalid_argument) return r;
  r.end = static_cast<std::size_t>(ptr - t.data());
  if (ec == std::errc::result_out_of_range) {
    r.outOfRange = true;
    v = tooLarge(std::string_view(first, static_cast<std::size_t>(ptr - first))) ? std::numeric_limits<T>::infinity()
                                                                                  : T(0);
  } else if (std::fpclassify(v) == FP_SUBNORMAL) {
    r.outOfRange = true;  // kept, but below the type's normal range, as strtod says
  }
  r.value = static_cast<double>(negative ? -v : v);
  return r;
}

std::string format(double v, std::chars_format how, int precision) {
  std::string out(64, '\0');
  for (;;) {
    const auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), v, how, precision);
    if (ec == std::errc()) {
      out.resize(static_cast<std::size_t>(ptr - out.data()));
      return out;
    }
    out.resize(out.size() * 4);  // a value of many digits, or many decimals asked for
  }
}

}  // namespace

Parsed parseDouble(std::string_view t) { return parse<double>(t); }
Parsed parseSingle(std::string_view t) { return parse<float>(t); }

std::string formatG(double v, int precision) { return format(v, std::chars_format::general, precision); }
std::string formatFixed(double v, int decimals) { return format(v, std::chars_format::fixed, decimals); }

}  // namespace platform::decimal
