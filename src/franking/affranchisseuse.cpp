/*
 * Lets the operator choose the franking type of each line and the empty-envelope weights. Loading
 * decodes the stored codes CodeAffr and CodeAffrC4 into the working types NumTarif and NumTarifC4;
 * the option clicks change those types and refresh the rows of weights and prices; a confirmed
 * Valider encodes them back. The load order matters: the types on offer and the sections are
 * settled first, then the weights, then the codes are decoded, and the width is adjusted last. The
 * machine configuration decides which sections appear, which question is asked and which weights
 * are stored.
 */
#include "franking/affranchisseuse.h"

#include <cmath>

#include "dialogs/boitedial.h"
#include "franking/commun.h"
#include "franking/poids.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace franking {

namespace {

startup::EcranFrais<Affranchisseuse>& instance() {
  static startup::EcranFrais<Affranchisseuse> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

}  // namespace

// Options 1 to 3 stand for types 1 to 3 and options 4 to 12 for types 6 to 14, so option 7 names
// type 9.
std::string LibelleOptionAffr(int i) {
  switch (i) {
    case 1: return ui(262);
    case 2: return ui(265);
    case 3: return ui(266);
    case 7: return ui(560) + " 1";
    case 8: return ui(560) + " 2";
    case 9: return ui(694);
    case 10: return ui(695);
    case 11: return ui(708);
    case 12: return ui(709);
    default: return ui(i + 553);  // options 4 to 6: types 6 to 8, UI texts 557 to 559
  }
}

namespace {

// Product name of a C5/C6 type as the question names it.
std::string NomProduitPli(int type) {
  // Types 4 and 5 have no option of their own and borrow the names of types 6 and 7, since options
  // 4 and 5 also give UI texts 557 and 558. Type 0, not connected, falls through to text 267, as
  // does a type above 14.
  if (type == 4) return ui(557);
  if (type == 5) return ui(558);
  if (type >= 1 && type <= 3) return LibelleOptionAffr(type);
  if (type >= 6 && type <= 14) return LibelleOptionAffr(type - 2);
  return ui(267);
}

std::string NomProduitC4(int type) {
  switch (type) {
    case 1: return ui(262);
    case 2: return ui(265);
    case 3: return ui(266);
    case 4: return "rien";
    default: return ui(267);
  }
}

// The count must not be negative, because the cast would turn it into a huge length.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
const std::string nl = "\r\n";

// Builds the C5/C6 half of the question; NumTarif 0 selects the wording for a franking machine
// left unconnected. Language 1 has its own English text, and the others share the French one
// except for the short form below.
std::string PartieC5C6(bool deuxParties, const std::string& nom) {
  const int langue = state::sys().Langue;
  const bool type = state::affr().NumTarif != 0;
  if (langue == 1) {
    return type ? "C5C6 Franking : " + nl + nl + "You selected the type rate : " + nl + nl + nom
                : "C5C6 Franking : " + nl + nl + "Attention you chose not to connect " + nl + " the franking to the machine.";
  }
  // Language 3 gets a short question from the UI texts only when this part stands alone; beside a
  // C4 part it uses the French text.
  if (langue == 3 && !deuxParties) return type ? ui(261) + " " + nom + " ?" : ui(267);
  const std::string titre = "AFFRANCHISSEUSE NORMALE :";
  if (type) {
    // The blanks centre the title in the box, and their number depends on whether the C4 part is
    // shown as well.
    const std::string entete = deuxParties ? blancs(8) + titre + blancs(9) : blancs(11) + titre + blancs(12);
    return entete + nl + nl + "Vous avez sélectionné le type de tarif  : " + nl + nl + nom + nl;
  }
  const std::string entete = deuxParties ? blancs(9) + titre + blancs(8) : blancs(12) + titre + blancs(13);
  return entete + nl + nl + "Attention vous avez choisi de ne pas connecter" + nl + " l'affranchisseuse à la machine." + nl;
}

std::string PartieC4(bool deuxParties, const std::string& nom) {
  const bool type = state::affr().NumTarifC4 != 0;
  if (state::sys().Langue == 1) {
    return type ? "C4 Franking : " + nl + nl + "You selected the type rate : " + nl + nl + nom
                : "C4 Franking : " + nl + nl + "Attention you chose not to connect " + nl + " the franking to the C4 machine.";
  }
  const std::string titre = "AFFRANCHISSEUSE C4 :";
  if (type) {
    const std::string entete = deuxParties ? blancs(11) + titre + blancs(10) : blancs(8) + titre + blancs(8);
    return entete + nl + nl + "Vous avez sélectionné le type de tarif  : " + nl + nl + nom;
  }
  const std::string entete = deuxParties ? blancs(12) + titre + blancs(10) : blancs(8) + titre + blancs(10);
  return entete + nl + nl + "Attention vous avez choisi de ne pas connecter" + nl + " l'affranchisseuse à la machine C4." + nl;
}

// The franking code of a type: 2 to the power (type + 1), 262 when not connected.
double CodeDuType(int type) { return type != 0 ? std::ldexp(1.0, type + 1) : 262; }

}  // namespace

// At most one of the three cases holds, tested in the order both parts, C4 alone, C5/C6 alone.
// When none holds the result is empty, and Valider_Click then skips the question.
std::string TexteQuestionAffr(const std::string& nomC5C6, const std::string& nomC4) {
  const auto& m = state::machine();
  const bool deux = C4Disponible() && ModeleAffrC5C6() && m.ModeC4 == 1;
  const bool c4Seule = !deux && C4Disponible() && (m.ModeC4 == 2 || m.TypeMachine == 0);
  const bool c5Seule = !deux && !c4Seule && ModeleAffrC5C6();
  const std::string c5 = deux || c5Seule ? PartieC5C6(deux, nomC5C6) : "";
  const std::string c4 = deux || c4Seule ? PartieC4(deux, nomC4) : "";
  // With C5/C6 alone, c4 is empty and the text simply ends in the three line breaks.
  return c5.empty() ? c4 : c5 + nl + nl + nl + c4;
}

Affranchisseuse::Affranchisseuse() : Form("Affranchisseuse") {
  // Has to come first: it creates the option buttons and row labels, and the pointers in the
  // arrays are null until then.
  Disposer();

  onLoad = [this] { Form_Load(); };
  for (int i = 1; i <= 12; ++i) OptionAffr[static_cast<std::size_t>(i)]->onClick = [this, i] { OptionAffr_Click(i); };
  OuiConnect.onClick = [this] { OuiConnect_Click(); };
  NonConnect.onClick = [this] { NonConnect_Click(); };
  lettreC4.onClick = [this] { TypeC4_Click(1); };
  ecoplic4.onClick = [this] { TypeC4_Click(2); };
  EcopliNbreC4.onClick = [this] { TypeC4_Click(3); };
  OuiAffrC4.onClick = [this] { OuiAffrC4_Click(); };
  NonAffrC4.onClick = [this] { NonAffrC4_Click(); };
  DefDevValider.onClick = [this] { Valider_Click(); };
  // Leaves the two codes as they are. The working types changed by clicks need no reset, because
  // the next load derives them from the codes again.
  DefDevAnnuler.onClick = [this] {
    state::dlg().Annulation = 1;
    unload();
  };
  DefDevAide.onClick = [this] { startup::AideClic(DefDevAide, state::sys().DocsAide["DocAideClavier"]); };

  PreparerBoitePoids(PoidsEnvVide);
  PreparerBoitePoids(PoidsEnvC4);
  // Image2 and Image4 carry the minus picture and pass -0.1, Image1 and Image3 the plus picture
  // and 0.1, so one helper serves both directions.
  Image2.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, -0.1, 2); };
  Image1.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvVide, 0.1, 12); };
  Image4.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvC4, -0.1, 2); };
  Image3.onMouseUp = [this](int, int, double, double) { PasDecimal(PoidsEnvC4, 0.1, 50); };
}

void Affranchisseuse::Form_Load() {
  // 1. Pictures.
  DefDevValider.setPicture(startup::ImageBouton("valider.gif"));
  DefDevAnnuler.setPicture(startup::ImageBouton("annuler.gif"));
  DefDevAide.setPicture(startup::ImageBouton("aide.gif"));
  Image1.setPicture(startup::ImageBouton("PLUS.gif"));
  Image3.setPicture(startup::ImageBouton("PLUS.gif"));
  Image2.setPicture(startup::ImageBouton("MOINS.gif"));
  Image4.setPicture(startup::ImageBouton("MOINS.gif"));
  TabControlPage.setPicture(ImageRepertoire("defpriom1m2_fond_bleu.jpg"));
  // 2. Captions.
  setCaption(ui(260));
  Frame1.setCaption(ui(261));
  OptionAffr[1]->setCaption(ui(262));
  OptionAffr[2]->setCaption(ui(265));
  OptionAffr[3]->setCaption(ui(266));
  Label2.setCaption(ui(263));
  Label3.setCaption(ui(264));
  Label1.setCaption(ui(65));
  TxtPoidsEnveloppe.setCaption(ui(248));
  DefDevValider.setCaption(ui(10));
  DefDevAide.setCaption(ui(9));
  DefDevAnnuler.setCaption(ui(18));
  OuiConnect.setCaption(ui(88));
  NonConnect.setCaption(ui(89));
  Frame2.setCaption(ui(7));
  // 3. The tariff types offered.
  OffrirTypes();
  // 4. The sections the machine calls for.
  auto& a = state::affr();
  // With both lines franking, the C4 section goes below the C5/C6 one. With C4 alone, the C5/C6
  // choice is set to not connected and its section gives way to the C4 one. Without C4, the layout
  // made by Disposer stays.
  if (C4Disponible()) {
    if (ModeleAffrC5C6()) {
      DeuxSections();
    } else {
      a.CodeAffr = 262;
      for (int i = 1; i <= 3; ++i) OptionAffr[static_cast<std::size_t>(i)]->setValue(false);
      NonConnect.setValue(true);
      SectionC4Seule();
    }
  }
  // 5. to 8. The envelope weights.
  PoidsParDefaut();
  // Comes after PoidsParDefaut, which may replace the stored weights that the boxes now show.
  RemplirPoids();
  // Done before the decoding: on a C4 line the code 262 makes DecoderCodeAffr find no type and
  // select NonConnect. Otherwise OuiConnect is only a starting value that the decoding may
  // override.
  if (LigneC4()) {
    a.CodeAffr = 262;
  } else {
    // 9.
    OuiConnect.setValue(true);
  }
  // 10. to 13.
  DecoderCodeAffr();
  DecoderCodeAffrC4();
  // Needs the final width, which OffrirTypes may have raised to 16000.
  Retrecir();
  // Lets later clicks set NumTarif again, in case the decoding of code 128 left the block on.
  a.BlocageOptionAffr = 0;
}

// Turns CodeAffr into a type and the option that shows it. Type t has the code 2 to the power t +
// 1, so 16 gives type 3; a code of 0 is read as type 1, like 4. Types 4 and 6 share option 4, and
// types 5 and 7 share option 5. The float comparisons are exact because powers of two have exact
// float values.
void Affranchisseuse::DecoderCodeAffr() {
  auto& a = state::affr();
  a.BlocageOptionAffr = 0;
  const float code = a.CodeAffr;
  auto choisir = [&](int type, int option) {
    a.NumTarif = type;
    OptionAffr[static_cast<std::size_t>(option)]->setValue(true);
  };
  if (code == 0 || code == 4) {
    choisir(1, 1);
  } else if (code == 8) {
    choisir(2, 2);
  } else if (code == 16) {
    choisir(3, 3);
  } else if (code == 32) {
    choisir(4, 4);
  } else if (code == 64) {
    choisir(5, 5);
  } else if (code == 128) {
    // While this is set, OptionAffr_Click leaves NumTarif alone and refreshes only the rows.
    a.BlocageOptionAffr = 1;
    choisir(6, 4);
  } else {
    bool trouve = false;
    // Tries the codes 256 to 32768. For example, 4096 is 2 to the power 12, hence type 11, shown
    // by option 9.
    for (int type = 7; type <= 14 && !trouve; ++type) {
      if (code == static_cast<float>(CodeDuType(type))) {
        choisir(type, type - 2);
        trouve = true;
      }
    }
    // The value 262 ends up here: it is no power of two, so it cannot be mistaken for a type.
    // Other unknown codes are treated the same way.
    if (!trouve) {
      a.NumTarif = 0;
      OptionAffr[1]->setValue(false);
      NonConnect.setValue(true);
      OptionAffr[2]->setValue(false);
      OptionAffr[3]->setValue(false);
      MontrerLignesPli(false);
    }
  }
}

// The C4 section has options for types 1 to 3 only. Codes 0, 64 and 128 fall back to type 1
// together with 4, while 262 and unknown codes mean not connected.
void Affranchisseuse::DecoderCodeAffrC4() {
  auto& a = state::affr();
  switch (a.CodeAffrC4) {
    case 0:
    case 4:
    case 64:
    case 128:
      a.NumTarifC4 = 1;
      lettreC4.setValue(true);
      break;
    case 8:
      a.NumTarifC4 = 2;
      ecoplic4.setValue(true);
      break;
    case 16:
      a.NumTarifC4 = 3;
      EcopliNbreC4.setValue(true);
      break;
    // Type 4 has no option button here, so only the rows are shown.
    case 32:
      a.NumTarifC4 = 4;
      MontrerLignesC4(true);
      break;
    default:
      a.NumTarifC4 = 0;
      lettreC4.setValue(false);
      NonAffrC4.setValue(true);
      ecoplic4.setValue(false);
      EcopliNbreC4.setValue(false);
      MontrerLignesC4(false);
  }
}

// OuiConnect is set before NumTarif because its own handler writes type 1; in this order the type
// of the clicked option is the one that remains. LignesPli comes last, as it reads NumTarif to
// pick the table row.
void Affranchisseuse::OptionAffr_Click(int i) {
  OuiConnect.setValue(true);
  auto& a = state::affr();
  // Options from 4 on skip types 4 and 5: option 4 gives type 6 and option 12 gives type 14.
  if (a.BlocageOptionAffr == 0) a.NumTarif = i < 4 ? i : i + 2;
  LignesPli(i);
}

// Type 0 is what Valider_Click later encodes as 262.
void Affranchisseuse::NonConnect_Click() {
  state::affr().NumTarif = 0;
  for (int i = 1; i <= 12; ++i) OptionAffr[static_cast<std::size_t>(i)]->setValue(false);
  MontrerLignesPli(false);
}

void Affranchisseuse::OuiConnect_Click() {
  auto& a = state::affr();
  // On a C4 line the C5/C6 franking stays unconnected, whatever this button shows.
  if (LigneC4()) {
    a.CodeAffr = 262;
    return;
  }
  a.NumTarif = 1;
  if (!OptionAffr[2]->value() && !OptionAffr[3]->value() && !OptionAffr[4]->value()) OptionAffr[1]->setValue(true);
  // Row 5 is left out because LignesPli shows it only for bulk tariffs.
  for (int r = 1; r <= 4; ++r) {
    txtTarif[static_cast<std::size_t>(r)]->setVisible(true);
    Tarif[static_cast<std::size_t>(r)]->setVisible(true);
  }
}

// Follows the same order as OptionAffr_Click: the connection first, since OuiAffrC4_Click writes
// type 1, then the type, then the rows that read it.
void Affranchisseuse::TypeC4_Click(int type) {
  OuiAffrC4.setValue(true);
  state::affr().NumTarifC4 = type;
  LignesC4();
}

void Affranchisseuse::OuiAffrC4_Click() {
  state::affr().NumTarifC4 = 1;
  // A type already picked among the other two is kept; otherwise the first one is selected.
  if (!EcopliNbreC4.value() && !ecoplic4.value()) lettreC4.setValue(true);
  MontrerLignesC4(true);
}

void Affranchisseuse::NonAffrC4_Click() {
  state::affr().NumTarifC4 = 0;
  lettreC4.setValue(false);
  ecoplic4.setValue(false);
  EcopliNbreC4.setValue(false);
  MontrerLignesC4(false);
}

// Runs in the order check, ask, store. The weights wait in local variables until the question is
// answered, so a refused weight or an answer other than 1 leaves the screen open and the stored
// codes and weights unchanged.
void Affranchisseuse::Valider_Click() {
  // 1. The weights: a refused one ends the click with nothing stored.
  double poidsC4 = 0, poidsC5C6 = 0;
  if (!ControlerPoids(PoidsEnvC4, 40,
                      nl + nl + "Poids Enveloppe C4 incorrect." + blancs(32) + nl + nl + "C4 Envelope Weight wrong" + nl + nl,
                      poidsC4))
    return;
  if (!ControlerPoids(PoidsEnvVide, 12,
                      nl + nl + "Poids Enveloppe incorrect." + blancs(35) + nl + nl + "Envelope Weight wrong" + nl + nl,
                      poidsC5C6))
    return;
  auto& a = state::affr();
  // 2. to 4. The question, when there is something to ask.
  const std::string nomC4 = C4Disponible() ? NomProduitC4(a.NumTarifC4) : "";
  const std::string question = TexteQuestionAffr(NomProduitPli(a.NumTarif), nomC4);
  // With neither part built there is nothing to confirm.
  if (!question.empty() && dialogs::DemanderBoite(120, question) != 1) return;
  // 5. The codes and the weights.
  a.CodeAffr = EnSimple(CodeDuType(a.NumTarif));
  // Type 2 is stored as 8 and type 0 as 262; without a C4 line the code is 262 as well.
  a.CodeAffrC4 = C4Disponible() ? static_cast<int>(CodeDuType(a.NumTarifC4)) : 262;
  if (C4Disponible()) a.PdsEnveloppeVC4 = EnSimple(poidsC4);
  const auto& m = state::machine();
  // The C5/C6 weight is stored only for a machine without deviations and with a C5/C6 franking
  // model. In C4 mode 2 it is forced to 0, in the box as well as in the state.
  if (m.NbDeviations == 0 && m.DevSimple == 0 && ModeleAffrC5C6()) {
    if (m.ModeC4 == 2) {
      PoidsEnvVide.setText("0");
      poidsC5C6 = 0;
    }
    a.PdsEnveloppeV = EnSimple(poidsC5C6);
  }
  unload();
}

Affranchisseuse& affranchisseuse() { return instance().get(); }

}  // namespace franking
