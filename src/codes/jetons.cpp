/*
 * Builds and cuts the three-character tokens, counting UTF-8 characters instead of bytes, so that
 * an accented letter takes one place. Caracteres turns character positions into byte offsets
 * through octetDuCaractere, and NormaliserJeton cuts its tokens with it.
 */
#include "codes/jetons.h"

#include <algorithm>

#include "platform/basic.h"
#include "state/codes.h"

namespace codes {

namespace {
bool suite(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character n (0-based), or the text's size past its end.
std::size_t octetDuCaractere(std::string_view s, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && suite(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i;
}
}  // namespace

// Pads but does not cut: "EM" with 10 would give four characters and shift the positions after it.
std::string Jeton(std::string_view lettres, int n) {
  std::string j = std::string(lettres) + std::to_string(n);
  while (NbCaracteres(j) < 3) j += ' ';
  return j;
}

std::string NormaliserJeton(std::string_view item) {
  std::string j = Caracteres(platform::UCase(item), 1, 3);
  while (NbCaracteres(j) < 3) j += ' ';
  return j;
}

int NbCaracteres(std::string_view texte) {
  return static_cast<int>(std::count_if(texte.begin(), texte.end(),
                                        [](char c) { return !suite(static_cast<unsigned char>(c)); }));
}

std::string Caracteres(std::string_view texte, int debut, int n) {
  if (debut < 1 || n <= 0) return {};
  const std::size_t de = octetDuCaractere(texte, debut - 1);
  // The second search starts at `de`, so its result is relative and `de` is added back.
  const std::size_t a = octetDuCaractere(texte.substr(de), n) + de;
  return std::string(texte.substr(de, a - de));
}

bool CaracteresClientsContinus(int longueur) {
  const auto& u = state::codes().CUtilise;
  // A length below 0 counts as 0, and then number 1 alone decides.
  const int fin = std::clamp(longueur, 0, static_cast<int>(u.size()) - 1);
  if (u[1] == 0) return false;
  // No number free while a higher one is taken.
  bool libre = false;
  for (int i = 1; i <= fin; ++i) {
    // With 1, 2 and 4 taken, 3 sets `libre` and 4 then gives false.
    if (u[static_cast<std::size_t>(i)] == 0) libre = true;
    else if (libre) return false;
  }
  return true;
}

}  // namespace codes
