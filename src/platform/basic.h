#pragma once
// The runtime's string and number helpers that the screens use, with their
// exact output forms.
#include <string>
#include <string_view>

namespace platform {

// Str: a leading blank for a non-negative value ("-" otherwise), then the
// shortest decimal form (a point, no trailing zeros). A single-precision value
// keeps up to seven significant digits, a double up to fifteen.
std::string Str(long long v);
inline std::string Str(int v) { return Str(static_cast<long long>(v)); }
std::string StrSingle(double v);
std::string StrDouble(double v);

// Trim, LTrim, RTrim remove spaces only (not tabs), as the runtime does.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Upper and lower case of ASCII and Latin-1 letters (UTF-8 text).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Val: the number at the start of the text (blanks skipped), 0 when none.
double Val(std::string_view s);
// Two digits with a leading zero, four for years: Format(n, "00").
std::string Pad(int v, int width);

}  // namespace platform
