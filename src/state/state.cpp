/*
 * Builds three of the shared state's parts on demand and runs the operations that concern the
 * state as a whole. Callers reach a part through its accessor, which returns the same object at
 * each call, so they all read and write one copy. The reset and the named visit go through a
 * single list of accessors: the first assigns a fresh value to each part, the second calls its
 * visiter.
 */
#include "state/affranchissement.h"
#include "state/applis.h"
#include "state/codes.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/liaison.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/motspasse.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "state/utilitaires.h"

namespace state {

// A local static is built on the first call, so code that runs during another file's static
// initialisation can already use it.
Systeme& sys() {
  static Systeme s;
  return s;
}

Dialogue& dlg() {
  static Dialogue d;
  return d;
}

MotsPasse& mdp() {
  static MotsPasse m;
  return m;
}

// The result is a reference into the table, so a text read again after a reset is "". The static
// empty string gives calls outside the table something lasting to refer to: with 781 entries, 780
// is the last valid number, and both -1 and 781 give "".
const std::string& TexteIHM(int n) {
  static const std::string empty;
  // Tested while n is still signed: cast first, -1 would become a huge index.
  if (n < 0 || n >= kNbTextesIHM) return empty;
  return sys().TexteIHM[static_cast<std::size_t>(n)];
}

// The quoted name is written apart from the member, so renaming a member means changing both. A
// new member needs a line here to be visited, but none to be reset.
void Systeme::visiter(platform::Variables& v) {
  v("TexteIHM", TexteIHM);
  v("Langue", Langue);
  v("CheminAppli", CheminAppli);
  v("RepDonnees", RepDonnees);
  v("RepDonneesSysteme", RepDonneesSysteme);
  v("RepImages", RepImages);
  v("OptionsConfig", OptionsConfig);
  v("PortComLu", PortComLu);
  v("PortCom", PortCom);
  v("ConfigLigne33", ConfigLigne33);
  v("Config2Ligne2", Config2Ligne2);
  v("Config2Ligne3", Config2Ligne3);
  v("Config2Ligne5", Config2Ligne5);
  v("Config2Ligne9", Config2Ligne9);
  v("Config2Ligne10", Config2Ligne10);
  v("Config2Ligne11", Config2Ligne11);
  v("OptionMixteTI", OptionMixteTI);
  v("CodeConfigSsGrp", CodeConfigSsGrp);
  v("OptionContMarg", OptionContMarg);
  v("ModuleOptionPresent", ModuleOptionPresent);
  v("OptionMarquageArret", OptionMarquageArret);
  v("OptionConfigBit1", OptionConfigBit1);
  v("OptionConfigBit2", OptionConfigBit2);
  v("OptionConfigBit4", OptionConfigBit4);
  v("NiveauTrace", NiveauTrace);
  v("SeparateurDecimal", SeparateurDecimal);
  v("LargeurEcran", LargeurEcran);
  v("HauteurEcran", HauteurEcran);
  v("ModeAide", ModeAide);
  v("CheminAide", CheminAide);
  v("TempoAide", TempoAide);
  // Each help document is visited under its own key in the map, not under DocsAide; an empty map
  // therefore names nothing.
  for (auto& [nom, document] : DocsAide) v(nom, document);
  v("ConfigLigne2", ConfigLigne2);
  v("ConfigLigne3", ConfigLigne3);
  v("ConfigLigne4", ConfigLigne4);
  v("ConfigLigne5", ConfigLigne5);
  v("ConfigLigne7", ConfigLigne7);
  v("NomFichParamCartes", NomFichParamCartes);
  v("NomFichAppli", NomFichAppli);
  v("ConfigLigne10", ConfigLigne10);
  v("ConfigLigne11", ConfigLigne11);
  v("ConfigLigne12", ConfigLigne12);
  v("NbDocTSEjectSyst", NbDocTSEjectSyst);
  v("ConfigLigne14", ConfigLigne14);
  v("ConfigLigne15", ConfigLigne15);
  v("ConfigLigne16", ConfigLigne16);
  v("ConfigLigne17", ConfigLigne17);
  v("ConfigLigne18", ConfigLigne18);
  v("ConfigLigne19", ConfigLigne19);
  v("ConfigLigne21", ConfigLigne21);
  v("ConfigLigne22", ConfigLigne22);
  v("ConfigLigne23", ConfigLigne23);
  v("ConfigLigne24", ConfigLigne24);
  v("LangueConfigur", LangueConfigur);
  v("ConfigLigne26", ConfigLigne26);
  v("ConfigLigne27", ConfigLigne27);
  v("ConfigLigne28", ConfigLigne28);
  v("ConfigLigne29", ConfigLigne29);
  v("ConfigLigne30", ConfigLigne30);
  v("ConfigLigne31", ConfigLigne31);
  v("ConfigLigne32", ConfigLigne32);
  v("ConfigLigne34", ConfigLigne34);
  v("ConfigLigne35", ConfigLigne35);
  v("Config2Ligne8", Config2Ligne8);
  v("Config2Ligne13", Config2Ligne13);
  v("Config2Ligne14", Config2Ligne14);
  v("OptionAlimM1M2SurTS", OptionAlimM1M2SurTS);
  v("ModeInitiales", ModeInitiales);
  v("OptionTaquage", OptionTaquage);
  v("VitesseCom", VitesseCom);
  v("TabInitiales", TabInitiales);
  v("Operateur", Operateur);
  v("SaisieCodeOperateur", SaisieCodeOperateur);
  v("SaisieClavier", SaisieClavier);
  v("AnnulClavier", AnnulClavier);
}

void Dialogue::visiter(platform::Variables& v) {
  v("TypeBoite", TypeBoite);
  v("TexteBoite", TexteBoite);
  v("TexteClignotant", TexteClignotant);
  v("Annulation", Annulation);
  v("FinDialogue", FinDialogue);
  v("ValideDialogue", ValideDialogue);
  v("AnnulDialogue", AnnulDialogue);
  v("ReponseChoix", ReponseChoix);
  v("BoiteFermee", BoiteFermee);
  v("ProchainClic", ProchainClic);
  v("ZoneAcheminement", ZoneAcheminement);
  v("TexteEncadre", TexteEncadre);
  v("TexteAlliage", TexteAlliage);
  v("TexteFichierEntrant", TexteFichierEntrant);
  v("ReponseFinBoite", ReponseFinBoite);
  v("OptionFinBoite", OptionFinBoite);
}

// Every part of the shared state, in one list: the reset and the visit walk
// it, so a part added here is reset and seen by name alike.
template <class F>
static void pourChaquePartie(F&& f) {
  // The order here is the order in which the parts are reset and visited. Whatever is listed must
  // be assignable from a default value and have a visiter, or the two callers below do not
  // compile.
  f(sys());
  f(dlg());
  f(mdp());
  f(machine());
  f(marges());
  f(applis());
  f(priorites());
  f(codes());
  f(poches());
  f(liaison());
  f(affr());
  f(diagnostics());
  f(util());
}

void resetAll() {
  // Assigning in place keeps references from the accessors valid. The type of partie is a
  // reference, which must be stripped before a fresh value can be built; that value takes the
  // defaults in the struct, so SeparateurDecimal goes back to ",", not to "".
  pourChaquePartie([](auto& partie) { partie = std::remove_reference_t<decltype(partie)>{}; });
}

void visiterEtat(platform::Variables& v) {
  pourChaquePartie([&v](auto& partie) { partie.visiter(v); });
}

}  // namespace state
