#pragma once
// What the two feeder definition screens share with each other: the
// one-feeder snapshot and its restore, the paper label's document-type
// suffix, the conversions of the numbers typed or shown, the code-reading
// reset and the reader parameter file of a feeder.
#include <cstddef>
#include <optional>
#include <string>

namespace jobs {

// The current feeder (nummarg) is one of M1 to M7.
bool MargeValide();
// The current feeder's index into the feeder arrays.
std::size_t IndiceMarge();

// Copies the sixteen settings of the current feeder into the copy variables,
// and gives them back, in the same order.
void MemoriserReglagesMarg();
void RestaurerReglagesMarg();

// Puts the document-type part back on the current feeder's paper label (the
// loads cut it): the A5 or A4/3 label of a stream or insert feeder on M3 and
// M4, otherwise the suffix of its type on M3 to M6, and on M1 when it has a
// type choice.
void RemettreTypeDocLibelle();
// Cuts the current feeder's paper label at its first "-", blanks removed.
void CouperLibelleFormat();

// A value rounded to `decimales` decimals, a half to the even neighbour.
double ArrondiPair(double v, int decimales);
// A number typed into a count field, as the runtime converts a text to an
// Integer: blanks around, a sign, digits, decimals after a point or a comma
// (rounded, a half to the even number). Nothing when the text is no number
// or lies outside the 16-bit range.
std::optional<int> EntierSaisi(const std::string& texte);
// The number a text begins with (blanks skipped, a point as decimal
// separator, 0 when it begins with no number), rounded to an Integer, a half
// to the even number; nothing outside the 16-bit range.
std::optional<int> EntierEnTete(const std::string& texte);
// A document weight typed with a decimal comma (or the separator of the
// settings): digits with at most one separator; nothing for anything else
// (empty, a lone or doubled separator).
std::optional<double> DecimalSaisi(const std::string& texte);
// A computed weight as the screens show it: the shortest decimal form, with
// the decimal separator of the settings.
std::string TexteDecimal(double v);

// Clears the current feeder's code-reading settings. `lectureL` also clears
// ParamLectMargL, `multiMeme` MultiMemeDocMarg, `sousGroupes`
// NbFeuillesSsGrpMarg and SousGroupeMarg.
void RazLectureCode(bool lectureL, bool multiMeme, bool sousGroupes);

// Reads LEUZE_M<n>.DAT of the system-data folder into ParamLeuze1 to 9 when
// the file is there: items in order, each only while the file has more; an
// integer item that is no number in the 16-bit range leaves its variable as
// it was, and reading goes on.
void LireParamLeuze(int n);

}  // namespace jobs
