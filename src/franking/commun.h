#pragma once
// What the franking, date, stop, tower and deviation screens share: the
// machine configuration's franking conditions, their pictures, and the texts
// of numbers in their boxes (the decimal comma of the weight boxes, the
// rounding of a typed value, the key filters).
#include <array>
#include <string>

#include "platform/control.h"

namespace franking {

// The machine franks C5/C6 envelopes (TypeMachine 4, 32, 64 or 2048).
bool ModeleAffrC5C6();
// The C4 equipment can frank (TypeC4 8, 16 or 4096).
bool ModeleAffrC4();
// C4 franking can be used: C4 equipment present, able to frank, switched on.
bool C4Disponible();
// The machine runs as a C4 line (the C4-only option or C4 equipment, in C4
// line mode): the franking screen's test, which also asks for C4 franking.
bool LigneC4();
// The same without the franking test (the envelope-type screen's).
bool LigneC4Seule();

// A picture of the picture folder RepImages, or none when it cannot be loaded.
platform::Picture ImageRepertoire(const std::string& nom);

// The plain text of an integer: its digits, "-" before a negative one.
std::string TexteSimple(long long v);
// A number as the system's conversion to text writes it in the regional
// settings: no leading blank, the decimal separator of the settings (the
// comma), at most `chiffres` significant digits (7 for a single, 15 for a
// double).
std::string TexteRegional(double v, int chiffres = 15);
// Reads a box's text (the decimal separator, the comma): digits with at most
// one separator and at least one digit, blanks around allowed. False when it
// is not a number.
bool LireRegional(const std::string& texte, double& v);
// The number a box's text holds rounded to `decimales` decimals, an exact
// half to the even digit (done on the decimal digits, so 1,25 gives 1,2 and
// 1,75 gives 1,8). False when the text is not a number.
bool ArrondirTexte(const std::string& texte, int decimales, double& v);

// Key filters: the weight boxes let digits, backspace and the decimal
// separator through, a full stop or a comma becoming the separator (the
// comma: a full stop becomes a comma); the integer boxes take digits and
// backspace. A dropped key becomes 0.
void FiltrerToucheDecimale(int& keyAscii);
void FiltrerToucheChiffres(int& keyAscii);

// A value for a single-precision variable: values a single cannot hold
// become 0.
float EnSimple(double v);

}  // namespace franking

namespace franking {

// Element i of an array of the shared state, or a scratch value when i lies
// outside it (a feeder number from outside the program never reaches past
// an array).
template <class T, std::size_t N>
T& Element(std::array<T, N>& a, int i) {
  static T horsBornes{};
  if (i < 0 || i >= static_cast<int>(N)) {
    horsBornes = T{};
    return horsBornes;
  }
  return a[static_cast<std::size_t>(i)];
}

}  // namespace franking
