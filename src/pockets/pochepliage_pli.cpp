// The fold of the pocket screen: the fold data saved and put back, the
// standard fold codes with their pictures and positions, the special
// paper's length bars, the test run's 9 to 12 documents and the 14P box.
#include "pockets/pochepliage.h"

#include <tuple>

#include "platform/basic.h"
#include "pockets/nombres.h"
#include "pockets/pochepliage_detail.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

using platform::Str;
using namespace detail;

// Keeps one copy of the fold in slots 3 and 4; RestaurerPli, called by Annuler_Click, brings it
// back. A second call overwrites the first copy.
void PochePliage::SauverPli() {
  auto& t = P().TabPli;
  t[3] = t[1];
  t[4] = t[2];
}

void PochePliage::RestaurerPli() {
  auto& t = P().TabPli;
  t[1] = t[3];
  t[2] = t[4];
}

// Returns the top position, then the bottom one. 503 is 501 with the two pockets exchanged. A code
// outside 501 to 503 gets the normal pair, so callers test the code first when slot 1 may hold a
// length.
std::pair<int, int> PochePliage::PositionsCode(float code) const {
  const auto& p = P();
  if (code == 501) return {p.PocheHDemi, p.PocheBDemi};
  if (code == 502) return {p.PocheHPliZ, p.PocheBPliZ};
  if (code == 503) return {p.PocheBDemi, p.PocheHDemi};
  return {p.PocheHNormal, p.PocheBNormal};
}

void PochePliage::AfficherPli() {
  const float code = P().TabPli[1];
  // Slot 1 holds either a code from 500 to 503 or, for special paper, a top length such as 12.5; a
  // length leaves the figures and lines as they are.
  if (code != 500 && code != 501 && code != 502 && code != 503) return;
  const auto [h, b] = PositionsCode(code);
  // Positions are ten times the lengths kept in TabPli: h = 120 draws the line at 120 / 10 * 100 +
  // 280 = 1480.
  PliHautFeu.setEnds(120, h / 10.0 * 100 + 280, 2228, h / 10.0 * 100 + 280);
  PliBasFeu.setEnds(120, b / 10.0 * 100 + 280, 2228, b / 10.0 * 100 + 280);
  // The box Haut takes the bottom position and Longueur the top one; Valider_Click reads them back
  // the same way.
  Haut.setText(Str(b));
  Longueur.setText(Str(h));
  VPh.setText(Str(h));
  VPb.setText(Str(b));
  valPH = h;
  ValPB = b;
}

// Sets the reference from which Pas measures its limit of 70 and RegFin its difference. A special
// length of 12.5 becomes 125.
void PochePliage::PositionsDepartCode() {
  const auto& t = P().TabPli;
  if (t[1] == 500 || t[1] == 501 || t[1] == 502 || t[1] == 503) {
    std::tie(PosPocheH, PosPocheB) = PositionsCode(t[1]);
  } else {
    PosPocheH = Arrondi(t[1] * 10.0f);
    PosPocheB = Arrondi(t[2] * 10.0f);
  }
}

// The file name is the fold's base plus a language suffix: code 502 in language 2 with formeD
// gives pliz_d.jpg. In the other languages formeD changes nothing. A picture that fails to load is
// replaced by an empty one instead of stopping the caller.
void PochePliage::ImagePli(platform::Image& image, int code, bool formeD) {
  const char* base = code == 502 ? "pliz" : code == 501 ? "demib" : code == 503 ? "demih" : "normal";
  std::string suffixe;
  switch (state::sys().Langue) {
    case 1:
    case 4: suffixe = "_e"; break;
    case 2: suffixe = formeD ? "_d" : "_D"; break;
    case 3: suffixe = "_i"; break;
    case 5: suffixe = "_es"; break;
    default: break;
  }
  const auto& s = state::sys();
  try {
    image.setPicture(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + base + suffixe + ".jpg"));
  } catch (...) {
    image.setPicture({});
  }
}

void PochePliage::ImageEnveloppe(const char* nom) {
  const auto& s = state::sys();
  try {
    ImageEnv.setPicture(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + "\\" + nom));
  } catch (...) {
    ImageEnv.setPicture({});
  }
}

void PochePliage::PapierStandard_Click() {
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&PH, &PocheHaut, &PocheBas, &Longueur, &cM0, &Cm1, &Haut})
    c->setVisible(false);
  PapierStandard.setTop(1800);
  ImageEnv.setTop(1760);
  TypepliDocDemi.setTop(1800);
  typeplidoc.setTop(1800);
  PapierSpecial.setTop(4000);
  ImageEnv.setVisible(true);
  LAsSpec.setVisible(false);
  HAsSpec.setVisible(false);
  // A reference into the table: assigning 500 below changes the stored fold, not a local copy.
  // This is how a special length left in slot 1 becomes the normal fold.
  auto& pli = P().TabPli[1];
  if (pli == 501 || pli == 503) {
    ImageEnveloppe("c5.gif");
    typeplidoc.setVisible(false);
    ImagePli(TypepliDocDemi, static_cast<int>(pli), false);
    TypepliDocDemi.setVisible(true);
    AfficherPli();
    return;
  }
  ImageEnveloppe("c6c5.gif");
  if (pli == 500 || pli == 502) {
    ImagePli(typeplidoc, static_cast<int>(pli), false);
  } else {
    pli = 500;
    ImagePli(typeplidoc, 500, true);
  }
  typeplidoc.setVisible(true);
  TypepliDocDemi.setVisible(false);
  AfficherPli();
}

void PochePliage::PapierSpecial_Click() {
  PapierStandard.setTop(270);
  ImageEnv.setTop(180);
  TypepliDocDemi.setTop(226);
  PapierSpecial.setTop(1500);
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&PH, &PocheHaut, &PocheBas, &Longueur, &cM0, &Cm1, &Haut})
    c->setVisible(true);
  ImageEnv.setVisible(false);
  typeplidoc.setVisible(false);
  TypepliDocDemi.setVisible(false);
  LAsSpec.setVisible(true);
  HAsSpec.setVisible(true);
  // A length that is not a whole number in the scroll bar's range leaves it
  // where it is.
  auto prendre = [](platform::ScrollBar& barre, const platform::TextBox& boite) {
    const auto v = Nombre(boite.text());
    const auto i = v ? Entier16(*v) : std::nullopt;
    if (!i) return;
    try {
      barre.setValue(*i);
    } catch (...) {
    }
  };
  prendre(HAsSpec, Haut);
  prendre(LAsSpec, Longueur);
  if ((P().OptionsPoche & 2) && CheckBoxPoche14P.value() == platform::kChecked)
    for (platform::Control* c : std::initializer_list<platform::Control*>{&PocheHaut, &Longueur, &LAsSpec, &cM0})
      c->setVisible(false);
}

void PochePliage::ImageEnv_MouseUp() {
  auto& pli = P().TabPli[1];
  // 502 and 503 are first brought back to 500 and 501, then one step wraps round: 502 becomes 500,
  // then 501; 503 becomes 501, 502, then 500. A click thus alternates between the two envelopes.
  if (pli == 502) pli = 500;
  if (pli == 503) pli = 501;
  pli += 1;
  if (pli > 501) pli = 500;
  if (pli == 500) {
    ImageEnveloppe("c6c5.gif");
    ImagePli(typeplidoc, 500, true);
    typeplidoc.setVisible(true);
    TypepliDocDemi.setVisible(false);
  } else if (pli == 501) {
    ImageEnveloppe("c5.gif");
    typeplidoc.setVisible(false);
    ImagePli(TypepliDocDemi, 501, true);
    TypepliDocDemi.setVisible(true);
  }
  AfficherPli();
  PositionsDepartCode();
}

void PochePliage::typeplidoc_MouseUp() {
  auto& pli = P().TabPli[1];
  if (pli == 500)
    pli = 502;
  else if (pli == 502)
    pli = 500;
  if (pli == 500 || pli == 502) ImagePli(typeplidoc, static_cast<int>(pli), true);
  AfficherPli();
  PositionsDepartCode();
}

void PochePliage::TypepliDocDemi_MouseUp() {
  if (P().TabPli[1] == 501) ImagePli(TypepliDocDemi, 501, true);
  AfficherPli();
  PositionsDepartCode();
}

// A pocket's length bar moved: its figures, the fold line at its place and
// the pocket's position (index 1 the top pocket, 2 the bottom one).
void PochePliage::LongueurPoche(int v, platform::TextBox& figure, platform::TextBox& saisie, int& valeur,
                                std::size_t indice, platform::Line& pli, int& position) {
  auto& t = P().TabPli;
  figure.setText(std::to_string(v));
  saisie.setText(std::to_string(v));
  valeur = v;
  // For the top pocket this write also replaces a standard code in slot 1 by a length. v = 125
  // stores 12.5, draws the line at 1530 and gives the position 125.
  t[indice] = static_cast<float>(v) / 10.0f;
  pli.setEnds(120, t[indice] * 100.0 + 280, 2228, t[indice] * 100.0 + 280);
  position = Arrondi(t[indice] * 10.0f);
}

void PochePliage::LAsSpec_Change() { LongueurPoche(LAsSpec.value(), Longueur, VPh, valPH, 1, PliHautFeu, PosPocheH); }

void PochePliage::HAsSpec_Change() { LongueurPoche(HAsSpec.value(), Haut, VPb, ValPB, 2, PliBasFeu, PosPocheB); }

void PochePliage::VPhVPb_Change() {
  if (VPh.text().empty() || VPb.text().empty()) return;
  const double h = valeur(VPh), b = valeur(VPb);
  // The same half-fold test as in TestPoche_Click, so the options for 9 to 12 documents (indices 8
  // to 11) are enabled when the test run would send their mask. h = 5 with b = 120 enables them; h
  // = 20 with b = 120 does not.
  const bool regle = (h < 10 && b > 100) || (b < 10 && h > 100);
  for (int i = 8; i <= 11; ++i) OptionxDoc[static_cast<std::size_t>(i)]->setEnabled(regle);
}

void PochePliage::CheckBoxPoche14P_Click() {
  // The handler raises this flag while it writes, and Correction_Change returns on it too. Without
  // it the texts set below could be taken as new corrections, and the box's own setValue could
  // enter here again.
  if (PasModifCheckBox == 1) return;
  auto& p = P();
  const bool coche = CheckBoxPoche14P.value() == platform::kChecked;
  // The bit of value 2 in OptionsPoche makes the box hide or show the top pocket's controls.
  // Without that bit the box exchanges corrections and bar limits, provided the 14P top correction
  // is negative; otherwise a click changes nothing.
  if (p.OptionsPoche & 2) {
    PasModifCheckBox = 1;
    if (!coche) {
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      for (platform::Control* c :
           std::initializer_list<platform::Control*>{&VPh, &MoinsPH, &PlusPH, &RegFinPH, &TxtPh})
        c->setVisible(true);
      if (PapierSpecial.value())
        for (platform::Control* c : std::initializer_list<platform::Control*>{&PocheHaut, &Longueur, &LAsSpec, &cM0})
          c->setVisible(true);
    } else {
      CheckBoxPoche14P.setValue(platform::kChecked);
      for (platform::Control* c : std::initializer_list<platform::Control*>{
               &LAsSpec, &Longueur, &VPh, &MoinsPH, &PlusPH, &RegFinPH, &TxtPh, &PocheHaut, &cM0})
        c->setVisible(false);
    }
  } else if (p.DecalPocheH14P < 0) {
    PasModifCheckBox = 1;
    if (!coche) {
      Texthaut.setText(TexteSimple(p.DecalPocheH));
      Textbas.setText(TexteSimple(p.DecalPocheB));
      CheckBoxPoche14P.setValue(platform::kUnchecked);
      LAsSpec.setMax(p.LongMaxPliHaut);
      HAsSpec.setMax(p.LongMaxPliBas);
    } else {
      Texthaut.setText(TexteSimple(p.DecalPocheH14P));
      Textbas.setText(TexteSimple(p.DecalPocheB14P));
      LAsSpec.setMax(p.LongMaxPliHaut14P);
      HAsSpec.setMax(p.LongMaxPliBas14P);
      CheckBoxPoche14P.setValue(platform::kChecked);
    }
  }
  PasModifCheckBox = 0;
}

}  // namespace pockets
