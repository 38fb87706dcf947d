#pragma once
// Numbers to and from text with a point as the decimal separator, whatever
// the process's locale: every reader and writer of numbers in files,
// settings, frames and the command line goes through here (the C library's
// strtod and printf follow LC_NUMERIC, which a French desktop makes a
// comma).
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::decimal {

struct Parsed {
  double value = 0;         // 0 when no number was read
  std::size_t end = 0;      // the characters read (0 when no number)
  // Beyond the type: value is then ±infinity or 0; or below its normal
  // range, where value is the nearest subnormal.
  bool outOfRange = false;
};

// The number at the start of `t` as strtod reads it in the "C" locale:
// blanks skipped, a sign, digits with a point, an exponent, "inf" and "nan".
Parsed parseDouble(std::string_view t);
// The same read to single precision, as strtof does (rounded once).
Parsed parseSingle(std::string_view t);
// The value of a text that holds a number at its start (0 when none).
inline double toDouble(std::string_view t) { return parseDouble(t).value; }

// printf's "%.*g" and "%.*f" in the "C" locale.
std::string formatG(double v, int precision);
std::string formatFixed(double v, int decimals);

}  // namespace platform::decimal
