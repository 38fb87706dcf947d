/*
 * Holds settings in a two-level map keyed by upper-cased section and key, and spreads them over
 * the program's shared state. lire fills the map from an INI file, definir adds or replaces one
 * entry, and valeur and section read entries back whatever the case of the names asked for.
 * AppliquerParametres then hands them out: drives, programs and serial ports first, then the state
 * fields and the machine configuration, and last the tariff file. That file is named by a Windows
 * path, so the drive map has to be in place before it is read.
 */
#include "startup/parametres.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/links.h"
#include "platform/process.h"
#include "startup/tables_tarifs.h"
#include "state/liaison.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"
#include "state/utilitaires.h"

namespace startup {

namespace {
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  // Text made only of blanks ends here: a is npos, and substr would throw on a start beyond the
  // end.
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
int entier(const std::string& s) { return static_cast<int>(platform::Val(s)); }
}  // namespace

Parametres Parametres::lire(const std::string& fichierHote) {
  Parametres p;
  // Made absolute before the folder is taken: a bare "reglages.ini" has an empty parent path,
  // while its absolute form gives the working directory.
  p.base_ = std::filesystem::absolute(fichierHote).parent_path().string();
  std::ifstream in(fichierHote, std::ios::binary);
  std::string ligne, section;
  while (std::getline(in, ligne)) {
    // The stream is binary and keeps the \r of a CRLF line; trim removes it along with the blanks,
    // without which the test for a closing ] would fail.
    ligne = trim(ligne);
    // A ; or # marks a comment only at the start of a line; after a value it belongs to the value.
    if (ligne.empty() || ligne[0] == ';' || ligne[0] == '#') continue;
    if (ligne.front() == '[' && ligne.back() == ']') {
      section = trim(ligne.substr(1, ligne.size() - 2));
      continue;
    }
    const auto eg = ligne.find('=');
    if (eg == std::string::npos) continue;
    // The first = separates key from value, so a value may contain = itself: "A=b=c" gives key A
    // and value "b=c".
    p.definir(section, trim(ligne.substr(0, eg)), trim(ligne.substr(eg + 1)));
  }
  return p;
}

void Parametres::definir(const std::string& section, const std::string& cle, const std::string& valeur) {
  // The key as written is stored beside the value because section() returns it to callers that
  // pass names on. A later definition that differs only in case replaces both the spelling and the
  // value.
  v_[platform::UCase(section)][platform::UCase(cle)] = {cle, valeur};
}

std::string Parametres::valeur(const std::string& section, const std::string& cle, const std::string& defaut) const {
  auto s = v_.find(platform::UCase(section));
  if (s == v_.end()) return defaut;
  auto k = s->second.find(platform::UCase(cle));
  // defaut stands in for a missing key only; a key written with nothing after its = gives an empty
  // string.
  return k == s->second.end() ? defaut : k->second.second;
}

std::vector<std::pair<std::string, std::string>> Parametres::section(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> out;
  auto s = v_.find(platform::UCase(section));
  if (s == v_.end()) return out;
  // Entries come out sorted by upper-cased key, not in file order, because the inner map is
  // ordered.
  for (auto& [k, v] : s->second) out.push_back(v);
  return out;
}

namespace {
// The flip-flop pairs offered and the options of the table-limits screen.
void AppliquerPriorites(const Parametres& p) {
  auto& pr = state::priorites();
  // A missing key reads as "0", so an integer option is switched off unless the settings name it.
  auto lire = [&p](const char* cle) { return entier(p.valeur("Priorites", cle, "0")); };
  pr.BascM1M2Possible = lire("BascM1M2Possible");
  pr.BascM3M4Possible = lire("BascM3M4Possible");
  pr.BascM5M6Possible = lire("BascM5M6Possible");
  pr.BascM1M7Possible = lire("BascM1M7Possible");
  pr.BascM2M7Possible = lire("BascM2M7Possible");
  pr.BascM1M2M7Possible = lire("BascM1M2M7Possible");
  pr.OptionEjection = lire("OptionEjection");
  pr.OptionEjectionC4 = lire("OptionEjectionC4");
  pr.OptionRejetCase = lire("OptionRejetCase");
  pr.OptionSansTS = lire("OptionSansTS");
  pr.OptionVitesseTI = p.valeur("Priorites", "OptionVitesseTI", "");
  pr.OptionTraitDefaut = lire("OptionTraitDefaut");
  // The number in the key is also the index: OptionTraitDefMarg2 goes to element 2.
  for (int n : {1, 2}) pr.OptionTraitDefMarg[static_cast<std::size_t>(n)] = lire(("OptionTraitDefMarg" + std::to_string(n)).c_str());
  // Elements other than 1, 2 and 7 keep what they held.
  for (int n : {1, 2, 7}) pr.OptionSsGrpTCMarg[static_cast<std::size_t>(n)] = lire(("OptionSsGrpTCMarg" + std::to_string(n)).c_str());
}
// The trace folder of the production sheet (a "\\" at its end) and the
// tracking file's leap-day option.
void AppliquerUtilitaires(const Parametres& p) {
  auto& u = state::util();
  u.RepTraces = p.valeur("Repertoires", "RepTraces", "");
  // An empty setting stays empty: adding the separator would turn it into the root folder.
  if (!u.RepTraces.empty() && u.RepTraces.back() != '\\') u.RepTraces += "\\";
  u.OptionJourBissextil = p.valeur("Utilitaires", "OptionJourBissextil", "");
}
}  // namespace

void AppliquerParametres(const Parametres& p) {
  namespace stdfs = std::filesystem;
  for (auto& [lettre, dossier] : p.section("Lecteurs")) {
    if (lettre.empty()) continue;
    stdfs::path d(dossier);
    if (d.is_relative()) d = stdfs::path(p.dossierBase()) / d;
    // Only the first character of the key is used, so "C" and "C:" name the same drive.
    // weakly_canonical accepts a folder whose last parts do not exist yet, where canonical would
    // fail.
    platform::fs::drives().set(lettre[0], stdfs::weakly_canonical(d));
  }
  for (auto& [programme, commande] : p.section("Programmes")) platform::proc::mapProgram(programme, commande);
  // Serial devices by port number (COM1=/dev/ttyS0), relative to the
  // settings file's folder when not absolute.
  for (auto& [port, device] : p.section("Ports")) {
    const std::string cle = platform::UCase(port);
    // Four characters are the least that can hold COM and a digit. Other keys, and ports given no
    // device, are passed over without a message.
    if (cle.size() < 4 || cle.compare(0, 3, "COM") != 0 || device.empty()) continue;
    // COM3 leaves "3" and sets device 3; COM0 gives 0 and is dropped by the next test.
    const int n = entier(cle.substr(3));
    if (n < 1) continue;
    stdfs::path d(device);
    if (d.is_relative()) d = stdfs::path(p.dossierBase()) / d;
    platform::links::setDevice(n, d.string());
  }

  // A setting absent from p does not preserve the current state: these fields take the default
  // written in each call, so applying a second set resets whatever that set leaves out.
  auto& s = state::sys();
  s.RepertoireProgramme = p.valeur("Programme", "Repertoire", "C:\\IHM");
  s.NiveauTrace = entier(p.valeur("Programme", "NiveauTrace", "0"));
  s.LargeurEcran = entier(p.valeur("Ecran", "LargeurEcran", "0"));
  s.HauteurEcran = entier(p.valeur("Ecran", "HauteurEcran", "0"));
  s.RepDonnees = p.valeur("Repertoires", "RepDonnees", "");
  s.RepDonneesSysteme = p.valeur("Repertoires", "RepDonneesSysteme", "");
  s.RepImages = p.valeur("Repertoires", "RepImages", "");
  s.ModeAide = p.valeur("Aide", "ModeAide", "");
  s.CheminAide = p.valeur("Aide", "CheminAide", "");
  s.TempoAide = platform::Val(p.valeur("Aide", "TempoAide", "0"));
  s.VisionneuseF1 = p.valeur("Aide", "VisionneuseF1", "");
  for (const char* doc : {"DocAideClavier", "DocAideMotPasse", "DocAideEntreeAppli", "DocAideListeAppli",
                          "DocAideNumAppli", "DocAideIdentAppli", "DocAideMarg", "DocAideTables", "DocAidePrioM1M2",
                          "DocAidePrioM3M4", "DocAidePrioM5M6", "DocAidePoche"})
    s.DocsAide[doc] = p.valeur("Aide", doc, "");
  // The keypad gives the typed word trimmed and in capitals: so is the word
  // it is compared with. An empty setting keeps the default.
  s.MotAccesTarifs = platform::UCase(platform::Trim(p.valeur("Tarifs", "MotAccesTarifs", "")));
  if (s.MotAccesTarifs.empty()) s.MotAccesTarifs = "QUILBERON";
  // The machine link's readers and the C4 reader's TCP address.
  auto& l = state::liaison();
  l.PortLecteurSortie = entier(p.valeur("LiaisonMachine", "PortLecteurSortie", "0"));
  l.PortLecteurTables = entier(p.valeur("LiaisonMachine", "PortLecteurTables", "0"));
  l.PortRFID = entier(p.valeur("LiaisonMachine", "PortRFID", "0"));
  l.ReglagesLecteurs = p.valeur("LiaisonMachine", "ReglagesLecteurs", "9600,N,8,1");
  platform::links::setTcpAddress("Winsock1", p.valeur("LiaisonMachine", "LecteurC4", ""));
  state::poches().AdresseModule = entier(p.valeur("Cartes", "AdresseModule", "0"));
  // Keys are numbered from 0 like the array, so Initiales0 fills the first element, and a missing
  // key empties its element.
  for (std::size_t i = 0; i < s.TabInitiales.size(); ++i)
    s.TabInitiales[i] = p.valeur("Operateurs", "Initiales" + std::to_string(i), "");
  AppliquerPriorites(p);
  AppliquerUtilitaires(p);
  s.SeparateurDecimal = p.valeur("Programme", "SeparateurDecimal", ",");
  AppliquerMachine(p);
  // The franking screen's tariff tables.
  const std::string tarifs = p.valeur("Affranchissement", "FichierTarifs", "");
  // With no file named the tables are left alone, and no unreadable file is reported.
  if (!tarifs.empty()) ChargerTablesTarifs(tarifs);
}

}  // namespace startup
