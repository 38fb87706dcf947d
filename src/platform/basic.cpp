/*
 * Turns numbers into display text and back, and trims or changes the case of text. StrSingle and
 * StrDouble answer zero themselves, then take the digits from shortest and the leading blank from
 * withSign. Val goes the other way: it collects a numeric prefix and hands it to the decimal
 * helpers, which shortest also uses to format and check its candidates.
 */
#include "platform/basic.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/decimal.h"

namespace platform {

namespace {
std::string shortest(double v, int maxDigits) {
  std::string s;
  // Fewest digits that give the value back at that precision.
  for (int p = 1; p <= maxDigits; ++p) {
    s = decimal::formatG(v, p);
    if (maxDigits <= 7) {
      // Compared as floats: 0.1f widened to double is not the double 0.1, yet "0.1" narrows back
      // to it, so one digit is enough. If no precision matches, the string with maxDigits digits
      // stands.
      if (static_cast<float>(decimal::toDouble(s)) == static_cast<float>(v)) break;
    } else if (decimal::toDouble(s) == v) {
      break;
    }
  }
  // %g writes an exponent as soon as the value has more integer digits than
  // the digits it needs ("3e+01" for 30); the runtime writes those values in
  // full and keeps the exponent for values of maxDigits integer digits and
  // more, or below 1E-04 ("1E+07").
  auto e = s.find('e');
  if (e != std::string::npos) {
    const int ex = std::atoi(s.c_str() + e + 1);
    // The exponent is one less than the number of integer digits, so 3e+14 is still written in
    // full for a double while 1e+15 is not.
    if (ex >= 0 && ex < maxDigits) return decimal::formatFixed(v, 0);
  }
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    int ex = std::atoi(s.c_str() + e + 1);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
    s = mant + eb;
  }
  return s;
}
std::string withSign(double v, std::string digits) {
  if (v < 0 || (v == 0 && std::signbit(v) && digits[0] == '-')) return digits;
  return " " + digits;
}
}  // namespace

std::string Str(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

std::string StrSingle(double v) {
  const float f = static_cast<float>(v);
  // Tested after narrowing, so a double too small for a float, such as 1E-50, also gives " 0".
  if (f == 0) return " 0";
  return withSign(f, shortest(f, 7));
}

std::string StrDouble(double v) {
  if (v == 0) return " 0";
  return withSign(v, shortest(v, 15));
}

std::string LTrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}
std::string RTrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

namespace {
std::string mapCase(std::string_view s, bool upper) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // Latin-1 letters U+00C0..U+00FE: upper and lower differ by 0x20.
      unsigned char d = static_cast<unsigned char>(s[i + 1]);
      // The low six bits of the second byte give the code point: C3 A9 is U+00E9, upper case
      // U+00C9, written back as C3 89. The multiplication and division signs, U+00D7 and U+00F7,
      // are left alone, and the byte length never changes.
      unsigned cp = 0xC0 + (d & 0x3F);
      if (upper && cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
      if (!upper && cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;
      out += static_cast<char>(0xC3);
      out += static_cast<char>(0x80 | (cp & 0x3F));
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
}  // namespace

std::string UCase(std::string_view s) { return mapCase(s, true); }
std::string LCase(std::string_view s) { return mapCase(s, false); }

double Val(std::string_view s) {
  std::string t;
  // Blanks go from the whole text, not just the front, so "1 2 3" reads as 123.
  for (char c : s)
    if (c != ' ' && c != '\t') t += c;
  std::size_t i = 0;
  std::string num;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
  bool dot = false;
  while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || (t[i] == '.' && !dot))) {
    if (t[i] == '.') dot = true;
    num += t[i++];
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E') && num.size() > 0) {
    std::string ex = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) ex += t[j++];
    std::size_t k = j;
    while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) ex += t[k++];
    // The exponent counts only when a digit follows it: "5e+" reads as 5.
    if (k > j) num += ex;
  }
  return num.empty() ? 0.0 : decimal::toDouble(num);
}

// The width covers the digits without the sign: Pad(-5, 2) gives "-05". Longer numbers are not
// cut.
std::string Pad(int v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < width) s = "0" + s;
  return v < 0 ? "-" + s : s;
}

}  // namespace platform
