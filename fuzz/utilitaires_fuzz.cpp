// Feeds arbitrary bytes to the production trace reader and to the
// suiviSTAT.dat reader. The first byte chooses: bit 0 the reader, bits 1 and
// 2 the machine variant and the feeder at station 7 (trace files), bit 3 a
// large suiviSTAT.dat (the rest repeated up to the file's size limit); the
// rest is the file. Checks what each reader promises of any input, and that
// a bad field quoted into a message (and the raw bytes themselves) shows no
// control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grand.h"
#include "platform/causes.h"
#include "state/utilitaires.h"
#include "utilities/suivi_stat.h"
#include "utilities/traces.h"

namespace {

void verifier(bool condition) {
  if (!condition) std::abort();
}

bool utf8Valide(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Valid UTF-8 without a control character (C0, DEL, C1) of its own.
bool citable(std::string_view s) {
  if (!utf8Valide(s)) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) return false;
    if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;
  }
  return true;
}

void traces(std::uint8_t choix, std::string_view octets) {
  const utilities::VarianteTraces v{(choix & 2) ? 1 : 0, (choix & 4) ? 3 : 0, "REPRISE"};
  const utilities::ResumeTrace r = utilities::LireTrace(octets, v);
  std::size_t lignes = 1;
  for (char c : octets) lignes += c == '\n' || c == '\r';
  verifier(r.plis >= 0 && r.nok >= 0 && r.reprises >= 0);
  verifier(static_cast<std::size_t>(r.plis + r.nok + r.reprises) <= lignes);
  verifier(r.production || (r.plis + r.nok + r.reprises == 0 && r.date.empty() && r.heureFin.empty()));
  for (const std::string* t : {&r.date, &r.heureDebut, &r.heureFin, &r.initiales, &r.programme, &r.produit})
    verifier(utf8Valide(*t) && t->find(';') == std::string::npos && t->find('\n') == std::string::npos);
  verifier(r.heureDebut.find('.') == std::string::npos && r.heureFin.find('.') == std::string::npos);
  // The date is at most 11 characters of the file (up to 3 bytes each in UTF-8).
  verifier(r.date.size() <= 33);
}

void suivi(std::string_view octets) {
  state::Utilitaires u;
  u.StatParam12 = 1234;
  u.NomFichStat = "AVANT";
  const auto r = utilities::LireSuiviSTAT(octets, u);
  verifier(citable(platform::quotedText(octets)));
  verifier(r.champs >= 0 && r.champs <= 12);
  verifier(r.champFautif >= 0 && r.champFautif <= r.champs);
  if (r.champFautif != 0) {
    // Nothing taken.
    verifier(u.NomFichStat == "AVANT" && u.StatParam12 == 1234 && u.StatParam1 == 0);
    // Only a field of numbers can be wrong.
    const int f = r.champFautif;
    verifier(f == 1 || f == 2 || f == 4 || f == 10 || f == 11 || f == 12);
    verifier(citable(platform::quotedText(r.texteFautif)));
  } else {
    verifier(r.champs >= 3 || u.NomFichStat == "AVANT");
    verifier(r.champs >= 12 || u.StatParam12 == 1234);
    verifier(utf8Valide(u.NomFichStat) && utf8Valide(u.CheminFichStatReseau));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view octets(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 9) == 9)
    suivi(Repete(octets, utilities::kTailleMaxSuiviSTAT));
  else if (data[0] & 1)
    suivi(octets);
  else
    traces(data[0], octets);
  return 0;
}
