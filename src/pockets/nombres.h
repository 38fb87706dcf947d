#pragma once
// Numbers read from the pocket files and boxes, and the conversions the
// screens make: to the nearest, an exact half to the even neighbour.
#include <optional>
#include <string>
#include <string_view>

namespace pockets {

// A decimal number filling the whole text, blanks around it allowed
// ("-12", " .5 ", "1.2E+3"); nullopt for anything else.
std::optional<double> Nombre(std::string_view texte);
// A 16-bit integer by rounding (an exact half to even); nullopt out of range.
std::optional<int> Entier16(double v);
// A single, nullopt out of range.
std::optional<float> Simple(double v);
// CInt of a value known to be in range.
int Arrondi(double v);
// A number as plain text: no blank before a non-negative value.
std::string TexteSimple(double v);

}  // namespace pockets
