#pragma once
// Shared state owned by the start-up: the UI text table, the language, the
// program's folders, the configuration values, the help settings and the
// screen size. Plain data; a test resets it with resetAll().
#include <array>
#include <map>
#include <string>

namespace state {

constexpr int kNbTextesIHM = 781;  // entries 0 to 780

struct Systeme {
  std::array<std::string, kNbTextesIHM> TexteIHM{};
  int Langue = 0;
  std::string CheminAppli;
  std::string RepDonnees;
  std::string RepDonneesSysteme;
  std::string RepImages;

  // Configuration values (configur.dat and configu2.dat).
  int OptionsConfig = 0;
  int PortComLu = 0;
  int PortCom = 0;
  int ConfigLigne33 = 0;
  int Config2Ligne2 = 0;
  int Config2Ligne3 = 0;
  int Config2Ligne5 = 0;
  int Config2Ligne9 = 0;
  int Config2Ligne10 = 0;
  int Config2Ligne11 = 0;
  int OptionMixteTI = 0;
  int CodeConfigSsGrp = 0;
  int OptionContMarg = 0;
  int ModuleOptionPresent = 0;
  int OptionMarquageArret = 0;
  // Bits 1, 2 and 4 of the option word, kept apart as the start-up does.
  int OptionConfigBit1 = 0;
  int OptionConfigBit2 = 0;
  int OptionConfigBit4 = 0;

  // Trace level: 16 turns on the journal and debug lines.
  int NiveauTrace = 0;
  // Screen width and height in pixels; 0 when not set.
  int LargeurEcran = 0;
  int HauteurEcran = 0;

  // Help: "1" = external viewer; the viewer's command; its lockout.
  std::string ModeAide;
  std::string CheminAide;
  double TempoAide = 0;
  // Help documents by name (DocAideClavier, DocAideMotPasse, ...).
  std::map<std::string, std::string> DocsAide;
  // The command that opens the program's help file for the F1 key.
  std::string VisionneuseF1;
  // The program's own directory (where it is installed), as a Windows path.
  std::string RepertoireProgramme;

  // The tariff update's access word.
  std::string MotAccesTarifs = "QUILBERON";
};

Systeme& sys();

// UI text n, or "" outside the table.
const std::string& TexteIHM(int n);

}  // namespace state
