/*
 * Shows the languages as option buttons and carries the operator's choice into the shared state,
 * two configuration files and the help file. The constructor lays out the controls and hooks the
 * load and click handlers; Form_Load notes the language held in memory, and Command1_Click
 * compares the choice with that note to decide what to rewrite. One screen holder lives in a
 * function-local static and builds a new form once the old one has been unloaded. A file operation
 * that reports failure leaves at most a journal line, at trace level 16, and the screen still
 * closes.
 */
#include "startup/langage.h"

#include "platform/fs.h"
#include "startup/cadre.h"
#include "startup/configuration.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/systeme.h"

namespace startup {

namespace {

EcranFrais<LangageF>& instance() {
  // Built on first use, so it registers itself in oublisEcrans when the screen is first asked for
  // and not during static initialisation.
  static EcranFrais<LangageF> e;
  return e;
}

void Signaler(const std::string& texte) {
  if (state::sys().NiveauTrace == 16) EcrireJournal("Choix de la langue : " + texte, 1);
}

}  // namespace

LangageF::LangageF() : Form("LangageF") {
  setClientSize(7170, 5220);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setBackColor(0x00FFEAAB);

  platform::Font texte;
  texte.size = 12;
  texte.bold = true;
  Frame1.move(840, 120, 5655, 3525);
  Frame1.setBackColor(0x00FFEAAB);
  Frame1.setFont(texte);
  struct Place {
    platform::OptionButton* option;
    double gauche, haut;
  };
  for (const Place& p : {Place{&Option1, 150, 540}, Place{&Option2, 3390, 660}, Place{&Option3, 150, 1170},
                         Place{&Option4, 3390, 1335}, Place{&Option9, 150, 1800}, Place{&Option10, 3390, 1905},
                         Place{&Option11, 150, 2400}}) {
    p.option->move(p.gauche, p.haut, 2100, 495);
    p.option->setBackColor(0x00FFEAAB);
    p.option->setFont(texte);
  }
  Command1.move(2520, 4320, 2295, 720);
  Command1.setFont(texte);

  onLoad = [this] { Form_Load(); };
  Command1.onClick = [this] { Command1_Click(); };
}

void LangageF::Form_Load() {
  auto& s = state::sys();
  // 1. Button, the language held so far, captions.
  ChargerBoutonsStandard(&Command1, nullptr, nullptr);
  // Noted before the two files are read, so that Command1_Click compares with the language in
  // memory when the screen opened, whatever the reads put in Langue.
  s.LangueChargee = s.Langue;
  setCaption(state::TexteIHM(285));
  Frame1.setCaption(state::TexteIHM(286));
  Option1.setCaption(state::TexteIHM(283));
  Option2.setCaption(state::TexteIHM(284));
  Option3.setCaption(state::TexteIHM(396));
  Option4.setCaption(state::TexteIHM(397));
  Option9.setCaption(state::TexteIHM(428));
  Option10.setCaption("Espagnol");
  Option11.setCaption("Other/Autre");

  // 2. and 3. Both configuration files.
  if (!LireConfigur()) Signaler("configur.dat n'a pas pu être lu");
  if (!LireConfigu2()) Signaler("configu2.dat n'a pas pu être lu");

  // 4. English chosen through configur.dat alone.
  if (s.Langue == 0 && s.LangueConfigur == 1) {
    // Langue 0 with LangueConfigur 1 becomes 1, goes to configu2.dat and ticks Option2 below.
    // LangueChargee is not moved along with it.
    s.Langue = 1;
    if (!EcrireConfigu2()) Signaler("configu2.dat n'a pas pu être écrit");
  }

  // 5. The choice of the language.
  switch (s.Langue) {
    case 1: Option2.setValue(true); break;
    case 2: Option3.setValue(true); break;
    case 3: Option4.setValue(true); break;
    case 4: Option9.setValue(true); break;
    case 5: Option10.setValue(true); break;
    case 6: Option11.setValue(true); break;
    // Takes 0 and also any value outside 1 to 6; Command1_Click turns this button back into 0.
    default: Option1.setValue(true); break;
  }
}

bool InstallerAide(int langue) {
  const std::string nom = langue >= 1 ? "HLD_ANG.HLP" : "HLD_FR.HLP";
  const std::string copie = "C:\\WINDOWS\\" + nom;
  const std::string aide = "C:\\WINDOWS\\HALDOR.HLP";
  try {
    platform::fs::fileCopy(state::sys().CheminAppli + "\\" + nom, copie);
  } catch (...) {
    return false;  // the help in place stays
  }
  try {
    // Renamed over the help in place: HALDOR.HLP is always the old help or the new one.
    platform::fs::renameOver(copie, aide);
    return true;
  } catch (...) {
    try {
      // The copy is of no use once the rename has failed. An error while deleting it is swallowed,
      // because the result is false either way.
      platform::fs::kill(copie);
    } catch (...) {
    }
    return false;
  }
}

void LangageF::Command1_Click() {
  auto& s = state::sys();
  // 1. The language chosen.
  if (Option2.value()) s.Langue = 1;
  else if (Option3.value()) s.Langue = 2;
  else if (Option4.value()) s.Langue = 3;
  else if (Option9.value()) s.Langue = 4;
  else if (Option10.value()) s.Langue = 5;
  else if (Option11.value()) s.Langue = 6;
  else s.Langue = 0;

  // 2. A new language: configur.dat and the help file.
  if (s.Langue != s.LangueChargee) {
    // Confirming the language already noted, say 2 with LangueChargee 2, skips both this write and
    // the help copy.
    if (!EcrireConfigur()) Signaler("configur.dat n'a pas pu être écrit");
    if (!InstallerAide(s.Langue)) Signaler("le fichier d'aide de la langue n'a pas pu être installé");
  }
  // 3. configu2.dat in every case.
  if (!EcrireConfigu2()) Signaler("configu2.dat n'a pas pu être écrit");
  // 4.
  unload();
}

LangageF& langageF() { return instance().get(); }
void oublierLangageF() { instance().oublier(); }

}  // namespace startup
