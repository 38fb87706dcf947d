/*
 * Condenses a trace file into one summary in a single pass over its bytes. Each line is cut at its
 * semicolons, and overlong lines or those with fewer than nine are passed over. The first line
 * kept gives the date, start hour and identity of the production, while every kept line replaces
 * the end hour and is counted by Compter. Comparisons run on cp1252 bytes; texts become UTF-8 only
 * on entering the summary.
 */
#include "utilities/traces.h"

#include <array>

#include "platform/fs.h"

namespace utilities {

namespace {

std::string_view SansBlancs(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string Texte(std::string_view cp1252) { return platform::fs::cp1252ToUtf8(cp1252); }

// The time of day of field 2: from its 12th character, without the blanks
// around it, cut before a fraction of a second.
std::string_view Heure(std::string_view champ2) {
  // For "03/02/2026 08:15:30.25" this gives "08:15:30"; a shorter field gives an empty hour.
  if (champ2.size() < 12) return {};
  std::string_view h = SansBlancs(champ2.substr(11));
  return h.substr(0, h.find('.'));
}

struct Ligne {
  std::string_view texte;
  std::array<std::size_t, 17> sep{};  // positions of separators 1 to 16
  int nb = 0;                         // separators found, at most 16
  // Field k ends at separator k, which must exist: LireTrace checks for 9 before reading fields 3
  // to 5, and for 16 before fields 12 to 16.
  std::string_view champ(int k) const {
    const std::size_t debut = k == 1 ? 0 : sep[static_cast<std::size_t>(k - 1)] + 1;
    return SansBlancs(texte.substr(debut, sep[static_cast<std::size_t>(k)] - debut));
  }
};

// An OK line with any other remark adds to no count.
void Compter(const Ligne& l, std::string_view remarqueReprise, ResumeTrace& r) {
  const std::string_view statut = l.champ(4);
  const std::string_view remarque = l.champ(5);
  if (statut == "OK") {
    if (remarque.empty())
      ++r.plis;
    else if (remarque == "MODIFICATION MANUELLE" || remarque == remarqueReprise)
      ++r.reprises;
  } else if (statut == "NOK") {
    ++r.nok;
  }
}

}  // namespace

ResumeTrace LireTrace(std::string_view octets, const VarianteTraces& v) {
  ResumeTrace r;
  const std::string reprise = platform::fs::utf8ToCp1252(v.remarqueReprise);
  std::size_t pos = 0;
  while (pos < octets.size()) {
    std::size_t fin = pos;
    while (fin < octets.size() && octets[fin] != '\r' && octets[fin] != '\n') ++fin;
    Ligne l;
    l.texte = octets.substr(pos, fin - pos);
    pos = fin;
    // CR, LF and the pair CR LF each end one line.
    if (pos < octets.size() && octets[pos] == '\r') ++pos;
    if (pos < octets.size() && octets[pos] == '\n') ++pos;
    if (l.texte.size() > kLongueurLigneMax) continue;

    for (std::size_t p = 0; l.nb < 16; ++p) {
      p = l.texte.find(';', p);
      if (p == std::string_view::npos) break;
      l.sep[static_cast<std::size_t>(++l.nb)] = p;
    }
    if (l.nb < 9) continue;

    const std::string_view champ2 = l.texte.substr(l.sep[1] + 1, l.sep[2] - l.sep[1] - 1);
    if (!r.production) {
      r.production = true;
      r.date = Texte(SansBlancs(champ2.substr(0, 11)));
      r.heureDebut = Texte(Heure(champ2));
      r.initiales = Texte(l.champ(3));
      if (l.nb >= 16) {
        const bool alternative = v.varianteMachine == 1;
        r.programme = Texte(l.champ(alternative ? 14 : 12));
        // With variant 1 the program is field 14 and the product 15, or 16 when typePoste7 is not
        // 0; otherwise they are 12 and 13, or 14.
        r.produit = Texte(l.champ(alternative ? (v.typePoste7 != 0 ? 16 : 15) : (v.typePoste7 != 0 ? 14 : 13)));
      }
    }
    r.heureFin = Texte(Heure(champ2));
    Compter(l, reprise, r);
  }
  return r;
}

}  // namespace utilities
