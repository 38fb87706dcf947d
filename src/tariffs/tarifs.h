#pragma once
// The postal tariff update of January 2026: saves the tariff files of the
// machines installed at the root of drive C:, installs the new ones that come
// with the program, writes the new rates into their INI rate tables, and
// updates the sibling programs' tariff files. A step that fails is skipped
// and the update goes on; the closing message names the steps that failed.
//
// No machine is ever left without its tariff: a new tariff file is written
// beside the old one and renamed over it, a file is replaced or removed only
// once its backup is in sd_tar2026, and each rate file is rewritten once with
// all its new rates.
#include <string>
#include <vector>

#include "platform/ini.h"

namespace startup {
class DebutProg;
}

namespace tariffs {

using startup::DebutProg;

struct RepertoireMachine {
  const char* machine;  // D
  const char* miroir;   // B
};
// The directories of the multi-model update, in their order.
extern const RepertoireMachine RepertoiresMachines[14];

class MiseAJourTarifaire {
 public:
  explicit MiseAJourTarifaire(DebutProg& ecran);

  // The click of BRa200: the one model RA200.
  void MiseAJourModeleUnique();
  // The click of BRa400: every directory of the list.
  void MiseAJourListeModeles();

  // The confirmation question and the access word typed on the keypad.
  bool DemanderAccesTarifs(const std::string& question);
  void AfficherEtape(const std::string& texte);
  void AnnoncerFinMiseAJour();
  // Generation 0 to 5 of the tariff products a machine's software knows.
  static int LireGenerationTarifs(const std::string& repertoire);
  void EcrireTarifsINI(const std::string& repertoire);
  void MiseAJourProgrammesAnnexes(bool ajoutsMultiModeles);

  // What failed, in words, in the order it happened.
  const std::vector<std::string>& echecs() const { return echecs_; }

 private:
  // The steps, each guarded on its own.
  void creerSauvegarde(const std::string& repertoire);
  void sauvegarder(const std::string& source, const std::string& dossier, const std::string& nom);
  // True when the file `nom` of the directory's SD may be replaced or
  // removed: it is not there, or its backup is in sd_tar2026.
  static bool sauvegardeEnPlace(const std::string& repertoire, const std::string& nom);
  void normaliserAttributs(const std::string& dossier);
  void supprimer(const std::string& fichier);
  void copier(const std::string& source, const std::string& cible);
  // Installs `source` as `nom` in the SD of the directory and of its mirror,
  // when the file it replaces has its backup; otherwise names the step.
  void remplacer(const std::string& source, const std::string& repertoire, const std::string& miroir,
                 const std::string& nom, const std::string& nomSauvegarde);
  // The source's name as found in the program directory, or "" when absent.
  std::string sourcePresente(const std::string& nom) const;
  void ecrireIni(const std::string& fichier, const std::vector<platform::ini::Write>& ecritures);
  void echec(const std::string& etape, int numero);
  void sansSauvegarde(const std::string& fichiers, const std::string& quoi);

  DebutProg& ecran_;
  std::vector<std::string> echecs_;
};

}  // namespace tariffs
