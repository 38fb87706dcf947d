/*
 * Small helpers the job screens share, without state of their own: texts, lists and the current
 * job are looked up in the state modules at each call. The lookups answer an unknown name or index
 * with an empty text or 0, so callers need no range test. PasAppli is the one that changes the
 * application state: it moves the position first, then derives the job number from it.
 */
#include "jobs/commun.h"

#include "jobs/fichier_applis.h"
#include "startup/cadre.h"
#include "state/applis.h"
#include "state/systeme.h"

namespace jobs {

std::string DocAide(const std::string& nom) {
  const auto& docs = state::sys().DocsAide;
  const auto it = docs.find(nom);
  return it == docs.end() ? std::string() : it->second;
}

std::string TexteSansPremier(int numero) {
  const std::string& t = state::TexteIHM(numero);
  // The first character may take several bytes, so the cut also passes its continuation bytes: "É"
  // is C3 89, and i goes from 1 to 2.
  std::size_t i = t.empty() ? 0 : 1;
  while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  return t.substr(i);
}

int ElementListe(int i) {
  const auto& l = state::applis().ListeAppli;
  return i < 0 || i >= static_cast<int>(l.size()) ? 0 : l[static_cast<std::size_t>(i)];
}

std::string IdentifiantDe(int job) {
  const auto& ids = state::applis().IdentAppli;
  return job < 0 || job >= static_cast<int>(ids.size()) ? std::string() : ids[static_cast<std::size_t>(job)];
}

void ChargerImagesPas(platform::Image& moins1, platform::Image& plus1, platform::Image& moins12,
                      platform::Image& plus12) {
  moins1.setPicture(startup::ImageBouton("MOINS.gif"));
  plus1.setPicture(startup::ImageBouton("PLUS.gif"));
  moins12.setPicture(startup::ImageBouton("MOINS12.gif"));
  plus12.setPicture(startup::ImageBouton("PLUS12.gif"));
}

void RelierImagesPas(platform::Image& moins1, platform::Image& plus1, platform::Image& moins12,
                     platform::Image& plus12, const std::function<void(int)>& pas) {
  // Each handler keeps its own copy of pas, so the caller's function object need not outlive this
  // call.
  moins1.onMouseUp = [pas](int, int, double, double) { pas(-1); };
  plus1.onMouseUp = [pas](int, int, double, double) { pas(1); };
  moins12.onMouseUp = [pas](int, int, double, double) { pas(-12); };
  plus12.onMouseUp = [pas](int, int, double, double) { pas(12); };
}

int PasAppli(int pas) {
  auto& a = state::applis();
  // The list must have an element 0: it is read here without a range test.
  a.PosAppli = PasPosition(a.PosAppli, a.ListeAppli[0], pas);
  a.NumAppli = ElementListe(a.PosAppli);
  return a.NumAppli;
}

void PreparerBoiteNumero(platform::TextBox& boite) {
  platform::Font numero;
  numero.size = 18;
  numero.bold = true;
  boite.setFont(numero);
  boite.setAlignment(platform::kAlignCenter);
  boite.setMaxLength(3);
  boite.onKeyPress = [](int& touche) {
    if (touche != 8 && touche != '-' && (touche < '0' || touche > '9')) touche = 0;
  };
}

int Caracteres(const std::string& utf8) {
  int n = 0;
  // Continuation bytes (10xxxxxx) add 0 and other bytes 1, so "é", two bytes long, counts once.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace jobs
