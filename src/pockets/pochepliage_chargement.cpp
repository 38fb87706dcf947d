// The load of the pocket screen, step by step: the three files read, the
// card port opened and the opening sequence sent to the cards, the captions,
// the fold shown, the feeders put in service, the start positions, the 14P
// box with the service corrections and the brushless document counts.
#include "pockets/pochepliage.h"

#include <tuple>

#include "platform/basic.h"
#include "pockets/brushless.h"
#include "pockets/fichier_poche.h"
#include "pockets/nombres.h"
#include "pockets/param_cartes.h"
#include "pockets/pochepliage_detail.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace pockets {

using startup::Attente;
using namespace detail;

// The order matters: files before the frames that use their values, scroll limits before scroll
// values, and start positions before Brushless, which reads them back from the boxes. The call
// blocks through all the waits of the opening sequence.
void PochePliage::Form_Load() {
  auto& p = P();
  tramesRefusees_ = 0;
  p.PochePliageOuverte = 1;
  ChargerImages();
  startup::PeindreFondStandard(*this);
  p.TabPli[9] = 999;
  LireFichierPoche();
  debug("Entrée dans Poches de pliage ");
  LAsSpec.setMax(p.LongMaxPliHaut);
  HAsSpec.setMax(p.LongMaxPliBas);
  // The 14P limits have to be in place before the scroll values are set further down, since a
  // length above the standard limit could otherwise be refused. CaseEtCorrections repeats this
  // choice later, but that is too late for those values.
  if (p.DecalPocheH14P < -20 && state::marges().ModifAppli != 0 && p.CochePoche14P > 0) {
    LAsSpec.setMax(p.LongMaxPliHaut14P);
    HAsSpec.setMax(p.LongMaxPliBas14P);
  }
  // Saved before the load writes entries 7 and 8 of TabPli and before the operator can change the
  // fold, so that Annuler has the opening values to go back to.
  SauverPli();
  LireParamCartes();
  port_.ouvrir(state::sys().PortCom, state::sys().VitesseCom);
  SequenceOuverture();
  Legendes();

  // The fold: lengths in cm, or a fold code.
  const float pli = p.TabPli[1];
  // Codes 500 to 503 name a fold; other values are lengths, shown in millimetres. A TabPli[1] of
  // 10.5 puts 105 in the box and on the scroll bar, and selects PapierSpecial.
  if (pli < 500 || pli > 503) {
    Longueur.setText(platform::StrSingle(pli * 10.0f));
    Haut.setText(platform::StrSingle(p.TabPli[2] * 10.0f));
    // A value the scroll bar refuses is dropped: the bar stays where it was while the text box
    // still shows the length. The two bars are guarded separately, so a refusal of the first does
    // not prevent the second from being set.
    try {
      LAsSpec.setValue(Arrondi(pli * 10.0f));
    } catch (...) {
    }
    try {
      HAsSpec.setValue(Arrondi(p.TabPli[2] * 10.0f));
    } catch (...) {
    }
    PapierSpecial.setValue(true);
  } else {
    PapierStandard.setValue(true);
  }

  MiseEnServiceMargeurs();
  // Row 6 already went out in the opening sequence. It is sent again so that the card receives
  // entry 10 in place of entry 2 for this document type. The replacement stays in the table, so
  // later sends of the row carry it too.
  if (state::priorites().TypeDocTables[2] == 1) p.TabParamCartes[6][2] = p.TabParamCartes[6][10];
  EnvoyerBloc(6, 6, 34);
  Attente(0.3);
  PositionsDepart();
  if (state::marges().ModifAppli != 0) {
    p.TabPli[7] = p.TabPli[1];
    p.TabPli[8] = p.TabPli[2];
  } else {
    p.TabPli[7] = p.TabPli[8] = 0;
  }
  RegFinPH.setEnabled(false);
  RegFinPB.setEnabled(false);
  PapierStandard.setTop(1800);
  ImageEnv.setTop(1760);
  TypepliDocDemi.setTop(1800);
  typeplidoc.setTop(1800);
  PapierSpecial.setTop(4000);
  if (PapierSpecial.value()) {
    PapierStandard.setTop(270);
    ImageEnv.setTop(180);
    TypepliDocDemi.setTop(226);
    PapierSpecial.setTop(1500);
  }
  CaseEtCorrections();
  Brushless();
  debug("Fin Load Poches de pliage ");
}

void PochePliage::ChargerImages() {
  IdentApplValider.setPicture(startup::ImageBouton("valider.gif"));
  IdentApplAnnuler.setPicture(startup::ImageBouton("annuler.gif"));
  IdentApplAide.setPicture(startup::ImageBouton("aide.gif"));
  RegFinPH.setPicture(startup::ImageBouton("reglages4.gif"));
  RegFinPB.setPicture(startup::ImageBouton("reglages4.gif"));
  Command1.setPicture(startup::ImageBouton("paramétrage4.gif"));
  PH.setPicture(startup::ImageBouton("docpoches.jpg"));
}

// Feeders are addressed in small groups, with waits between the groups, and the input is emptied
// repeatedly so that old replies do not pile up. The waits total 3.4 in the unit of Attente, plus
// 0.8 with the option module and 0.4 with the newer pockets.
void PochePliage::SequenceOuverture() {
  const auto& typeMarg = state::machine().TypeMarg;
  auto margeurs = [&](std::initializer_list<int> ks, int commande) {
    // k is a feeder number and indexes TypeMarg; the frame itself goes to the address
    // AdresseMargeur gives. A feeder of type 0 gets nothing.
    for (int k : ks)
      if (typeMarg[static_cast<std::size_t>(k)] != 0) Envoyer(AdresseMargeur(k), commande);
  };
  const bool module = state::sys().ModuleOptionPresent != 0;
  const int x = P().AdresseModule;

  Envoyer(0, 85);
  Attente(0.2);
  margeurs({1, 2}, 81);
  Attente(0.1);
  port_.viderEntree();
  margeurs({3, 4}, 81);
  Attente(0.1);
  port_.viderEntree();
  margeurs({5, 6, 7}, 81);
  Attente(0.1);
  Envoyer(0, 129);
  Envoyer(5, 90);
  Envoyer(6, 85);
  Attente(0.3);
  Envoyer(7, 90);
  port_.viderEntree();
  Attente(0.2);
  port_.viderEntree();
  // Plain commands to the module go out twice in a row, whereas its parameter block goes once.
  // Without the module nothing is sent to its address.
  if (module) {
    Envoyer(x, 90);
    Envoyer(x, 90);
  }
  Attente(0.4);
  Envoyer(0, 129);
  margeurs({1, 2, 3}, 8);
  Attente(0.1);
  margeurs({4, 5, 6, 7}, 8);
  port_.viderEntree();
  EnvoyerBloc(5, 5, 32);
  Attente(0.3);
  EnvoyerBloc(6, 6, 34);
  if (module) {
    Attente(0.2);
    EnvoyerBloc(x, 8, 11);
    Attente(0.3);
    Envoyer(x, 69);
    Envoyer(x, 69);
    Attente(0.2);
    Envoyer(x, 70);
    Envoyer(x, 70);
    Attente(0.1);
    Envoyer(x, 1);
    Envoyer(x, 1);
    debug("parametrage securité dans Poche pliage");
  }
  port_.viderEntree();
  Attente(1.5);
  Envoyer(5, 8);
  Envoyer(6, 8);
  margeurs({1, 2, 3, 4}, 8);
  Attente(0.1);
  margeurs({5, 6, 7}, 8);
  if (P().NouvellesPoches != 0) {
    // Thirteen data bytes, the same length as the command 50 frame the initialisation sends; the
    // first byte selects the action.
    Envoyer(6, 50, {kI, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Attente(0.4);
    Envoyer(6, 19);
  }
}

void PochePliage::Legendes() {
  IdentApplValider.setCaption(T(10));
  IdentApplAide.setCaption(T(9));
  IdentApplAnnuler.setCaption(T(18));
  setCaption(T(28));
  Typepliage.setCaption(T(116));
  PapierStandard.setCaption(T(92));
  PapierSpecial.setCaption(T(93));
  PocheHaut.setCaption(T(117));
  TxtPh.setCaption(T(117));
  PocheBas.setCaption(T(118));
  Pb.setCaption(T(118));
  RegFinPH.setCaption(T(212));
  RegFinPB.setCaption(T(212));
  Command1.setCaption("Initialisation " + T(28));
  PriseOrigine.setCaption("Initialisation");
  for (const Rangee& r : rangees_) {
    const std::string chiffre = std::to_string(r.feeder);
    r.alim->setCaption(T(207) + chiffre);
    r.arret->setCaption(T(208) + chiffre);
    r.marche->setCaption(T(209) + chiffre);
  }
  TestPoche.setCaption(T(27));
  MoinsPH.setCaption(T(210));
  MoinsPB.setCaption(T(210));
  PlusPH.setCaption(T(211));
  PlusPB.setCaption(T(211));
  Frame1.setCaption(T(74));
}

void PochePliage::MiseEnServiceMargeurs() {
  const auto& m = state::marges();
  const auto& machine = state::machine();
  // Needs both bit 0x10 of the feeder's format and type 2: a format of 0x12 passes, 0x02 does not.
  // The feeder number serves directly as the address, which is why this is used for feeders 1 and
  // 2 while feeder 7 goes through AdresseMargeur.
  auto doublement = [&](int k) {
    if ((m.FormatMarg[static_cast<std::size_t>(k)] & 0x10) && machine.TypeMarg[static_cast<std::size_t>(k)] == 2) {
      DoublerParamMargeur(k);
      Envoyer(k, 71);
      Envoyer(k, 71);
    }
  };
  if (m.ModeMarg[1] != 0) {
    MarcheM1.setVisible(true);
    Envoyer(1, 9, {1});
    doublement(1);
  }
  if (m.ModeMarg[2] != 0) {
    Envoyer(2, 9, {1});
    MarcheM2.setVisible(true);
    doublement(2);
  }
  if (m.ModeMarg[7] != 0) {
    MarcheM7.setVisible(true);
    Envoyer(AdresseMargeur(7), 9, {1});
  }
}

void PochePliage::PositionsDepart() {
  auto& p = P();
  int h = 0, b = 0;
  const float pli = p.TabPli[1];
  // Exact comparison is sound here because a float holds these whole numbers without rounding.
  // PositionsCode returns the top position first, then the bottom one.
  if (pli == 500 || pli == 501 || pli == 502 || pli == 503) {
    std::tie(h, b) = PositionsCode(pli);
  } else {
    h = Arrondi(pli * 10.0f);
    b = Arrondi(p.TabPli[2] * 10.0f);
  }
  // PosInitPocheH matters beyond the display: at zero or below, it makes the initialisation force
  // the top set point to 0.
  PosPocheH = p.PosInitPocheH = h;
  PosPocheB = p.PosInitPocheB = b;
  VPb.setText(std::to_string(b));
  VPh.setText(std::to_string(h));
  valPH = h;
  ValPB = b;
  PointeurNormal();
}

void PochePliage::CaseEtCorrections() {
  auto& p = P();
  if (!T(733).empty()) CheckBoxPoche14P.setCaption(T(733));
  auto corrections = [this](float haut, float bas) {
    Texthaut.setText(TexteSimple(haut));
    Textbas.setText(TexteSimple(bas));
  };
  // Three cases, in order of priority. With bit 2 set, the box follows CochePoche14P and the
  // correction boxes are left alone. With an offset of -20 or more, the box is not touched and the
  // standard corrections are shown. Below -20, say -25, the box appears, and the 14P corrections
  // and limits apply only if ModifAppli is set and CochePoche14P is positive.
  if (p.OptionsPoche & 2) {
    CheckBoxPoche14P.setVisible(true);
    CheckBoxPoche14P.setValue(p.CochePoche14P > 0 ? platform::kChecked : platform::kUnchecked);
  } else if (p.DecalPocheH14P >= -20) {
    corrections(p.DecalPocheH, p.DecalPocheB);
  } else {
    CheckBoxPoche14P.setVisible(true);
    if (state::marges().ModifAppli != 0 && p.CochePoche14P > 0) {
      CheckBoxPoche14P.setValue(platform::kChecked);
      corrections(p.DecalPocheH14P, p.DecalPocheB14P);
      LAsSpec.setMax(p.LongMaxPliHaut14P);
      HAsSpec.setMax(p.LongMaxPliBas14P);
    } else {
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      corrections(p.DecalPocheH, p.DecalPocheB);
    }
  }
}

void PochePliage::Brushless() {
  if (!LireConfigurationBrushless()) return;
  if (P().ValidationBrushless > 0) {
    FrameNbreDoc.setVisible(true);
    PriseOrigine.setVisible(true);
  }
  const double h = valeur(VPh), b = valeur(VPb);
  // True when one pocket is nearly closed and the other is beyond 100. Top 105 with bottom 0
  // enables the last four counts; top 100 with bottom 0 does not, since the limit is strict. An
  // empty box reads as 0.
  const bool regle = (b < 10 && h > 100) || (h < 10 && b > 100);
  for (int i = 8; i <= 11; ++i) OptionxDoc[static_cast<std::size_t>(i)]->setEnabled(regle);
}

}  // namespace pockets
