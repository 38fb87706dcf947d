// Paper, format and weight on the feeder definition screens: the standard
// format picture or the special sizes, the A3 question, the document type,
// and the paper and document weights, each computed from the other.
#include "jobs/defmarg.h"
#include "jobs/marges_commun.h"
#include "platform/basic.h"
#include "platform/errors.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace jobs {

using platform::StrSingle;
using state::TexteIHM;

namespace {


// The standard formats: label, picture, area in cm².
struct Format {
  // The text number serves twice: it gives the label written to the feeder section, and Surface
  // compares that label with it to find the area again.
  int texte;
  const char* image;
  double surface;
};
// The position in this table is the format code held in the low four bits of FormatMarg: 0 for A3,
// 1 for A4, 2 for A5, 3 for a third of A4. Reordering the rows would change the meaning of stored
// codes. The A4 area is 21 * 29.7 = 623.7.
constexpr Format kFormats[] = {{110, "\\A3.gif", 1247.4}, {111, "\\A4.gif", 623.7}, {112, "\\A5.gif", 311.85},
                               {113, "\\A43.gif", 207.9}};

// The feeder's row of the format tables: how it steps and which formats
// it shows.
enum class Rangee { Standard12, A3Possible12, Flux12, Standard37, Station5, Aucune };

// The reduced screen always steps like a standard feeder. A type with no row gives Aucune, for
// which no picture is shown and no step is taken.
Rangee RangeeDe(bool complet) {
  if (!complet) return Rangee::Standard12;
  const int n = state::marges().nummarg;
  const int k = state::machine().TypeMarg[IndiceMarge()];
  if (n <= 2) {
    if (k == 1) return Rangee::Standard12;
    if (k == 2) return Rangee::A3Possible12;
    if (k == 3) return Rangee::Flux12;
  } else {
    if (k == 1) return Rangee::Standard37;
    if (k == 6) return Rangee::Station5;
  }
  return Rangee::Aucune;
}

}  // namespace

// Standard paper is recognised by its label, which must equal a table text exactly. Otherwise
// there is no area, and callers leave the weights as they are. The special sizes are in
// millimetres: 297 and 210 give 29.7 * 21 = 623.7 cm².
std::optional<double> EcranMarg::Surface() const {
  if (PapierStandard.value()) {
    const std::string& libelle = state::marges().LibFormatMarg[IndiceMarge()];
    for (const Format& f : kFormats)
      if (libelle == TexteIHM(f.texte)) return f.surface;
    return std::nullopt;
  }
  return (HAsSpec.value() / 10.0) * (LAsSpec.value() / 10.0);
}

void EcranMarg::PoidsDocument() {
  const auto s = Surface();
  if (!s) return;
  // Dividing by 10000 turns cm² into m². Paper of 80 g/m² in A4 gives 80 * 0.06237 = 4.9896, shown
  // as 4.99.
  CalPdsDoc.setText(TexteDecimal(ArrondiPair(platform::Val(PoidsPapier.text()) * (*s / 10000), 2)));
}

// The code indexes the table unchecked, so callers must keep it between 0 and 3. The label is
// written even when the picture cannot be loaded, because the area depends on it.
void EcranMarg::AfficherFormat(int code) {
  const auto& s = state::sys();
  const Format& f = kFormats[code];
  try {
    ImageDoc.setPicture(platform::loadPicture(s.CheminAppli + "\\" + s.RepImages + f.image));
  } catch (const platform::RuntimeError&) {
    ImageDoc.setPicture({});
  }
  state::marges().LibFormatMarg[IndiceMarge()] = TexteIHM(f.texte);
}

void EcranMarg::PapierStandard_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  TextCpM.setVisible(true);
  ImageDoc.setVisible(true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &SpecialLong, &Longueur, &SpecialHaut, &Haut, &LAsSpec, &HAsSpec, &DocLH, &cM0, &Cm1})
    c->setVisible(false);
  // Zero sizes mean that no special size is set; PapierSpecial_Click then starts from 21 by 29.7.
  m.LongPapierMarg[i] = 0;
  m.HautPapierMarg[i] = 0;
  CouperLibelleFormat();
  // The low four bits are the format; bit 0x10 is the A3 mark and must not reach the table index.
  const int f = m.FormatMarg[i] & 0xF;
  switch (RangeeDe(complet_)) {
    case Rangee::Standard12:
      if (f <= 2) AfficherFormat(f);
      break;
    case Rangee::A3Possible12:
      if (f <= 2) AfficherFormat(f);
      if (f == 0) TypeA3.setVisible(true);
      break;
    case Rangee::Flux12:
      // This row has no A3, so code 0 shows nothing.
      if (f == 1 || f == 2) AfficherFormat(f);
      break;
    case Rangee::Standard37:
      if (f <= 3) AfficherFormat(f);
      break;
    case Rangee::Station5:
      // Whatever the stored code, this station shows the third of A4.
      if (f <= 3) AfficherFormat(3);
      break;
    case Rangee::Aucune:
      break;
  }
  CouperLibelleFormat();
  PoidsDocument();
}

std::string EcranMarg::LibelleSpecial() const {
  const auto i = IndiceMarge();
  return TexteIHM(93) + " (" + StrSingle(state::marges().LongPapierMarg[i]) + "*" + StrSingle(state::marges().HautPapierMarg[i]) + ")";
}

void EcranMarg::PapierSpecial_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  TextCpM.setVisible(false);
  ImageDoc.setVisible(false);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &SpecialLong, &Longueur, &SpecialHaut, &Haut, &LAsSpec, &HAsSpec, &DocLH, &cM0, &Cm1})
    c->setVisible(true);
  TypeA3.setVisible(false);
  // Drops the A3 mark, since the answer belonged to the previous format.
  m.FormatMarg[i] &= 0xF;
  if (m.LongPapierMarg[i] != 0 && m.HautPapierMarg[i] != 0) {
    Longueur.setText(StrSingle(m.LongPapierMarg[i]));
    Haut.setText(StrSingle(m.HautPapierMarg[i]));
    if (platform::Val(Longueur.text()) > 26 && state::machine().TypeMarg[i] == 2 && m.nummarg <= 2)
      TypeA3.setVisible(true);
  } else {
    // The controls count millimetres while the section holds centimetres, so 210 here is 21.0
    // below.
    LAsSpec.setValue(210);
    HAsSpec.setValue(297);
    m.LongPapierMarg[i] = 21.0f;
    m.HautPapierMarg[i] = 29.7f;
    Longueur.setText(StrSingle(21));
    Haut.setText(StrSingle(29.7f));
  }
  m.LibFormatMarg[i] = LibelleSpecial();
  PoidsDocument();
}

void EcranMarg::LAsSpec_Change() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  const float longueur = static_cast<float>(LAsSpec.value()) / 10;
  Longueur.setText(StrSingle(longueur));
  m.LongPapierMarg[i] = longueur;
  m.LibFormatMarg[i] = LibelleSpecial();
  PoidsDocument();
  // The limit itself is not over it: 260 gives 26.0, which hides the question and clears the mark,
  // while 261 gives 26.1 and can bring it up on feeders 1 and 2 of type 2.
  if (m.LongPapierMarg[i] > 26.0f) {
    if (state::machine().TypeMarg[i] == 2 && m.nummarg <= 2) TypeA3.setVisible(true);
  } else {
    m.FormatMarg[i] &= 0xF;
    TypeA3.setVisible(false);
  }
}

void EcranMarg::HAsSpec_Change() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  const float hauteur = static_cast<float>(HAsSpec.value()) / 10;
  Haut.setText(StrSingle(hauteur));
  m.HautPapierMarg[i] = hauteur;
  m.LibFormatMarg[i] = LibelleSpecial();
  PoidsDocument();
}

void EcranMarg::ImageDoc_Relache() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  const Rangee rangee = RangeeDe(complet_);
  if (rangee == Rangee::Station5 && m.nummarg == 5) return;
  CouperLibelleFormat();
  // The A3 mark and the format code are taken apart, so the step counts on the code alone.
  const int marque = m.FormatMarg[i] & 0x10;
  int code = m.FormatMarg[i] & 0xF;
  bool pas = true, a3 = false;
  switch (rangee) {
    case Rangee::Standard12:
    case Rangee::A3Possible12:
      code = code + 1 > 2 ? 0 : code + 1;
      // The question is asked only when the step has come round to A3.
      a3 = rangee == Rangee::A3Possible12 && code == 0;
      break;
    case Rangee::Flux12:
      // Wraps to 1 instead of 0, because this row has no A3: A4, A5, A4.
      code = code + 1 > 2 ? 1 : code + 1;
      break;
    case Rangee::Standard37:
      code = code + 1 > 3 ? 0 : code + 1;
      break;
    default:
      pas = false;
      break;
  }
  if (pas) {
    // Bits above 0x1F are kept. The mark is put back first and cleared below unless the step ended
    // on A3: from 0x10 the step gives 0x11, then 0x01.
    m.FormatMarg[i] = (m.FormatMarg[i] & ~0x1F) | code | marque;
    AfficherFormat(code);
    TypeA3.setVisible(a3);
    if (!a3) m.FormatMarg[i] &= ~0x10;
  }
  CouperLibelleFormat();
  PoidsDocument();
  ImageDoc.setEnabled(true);
  ImageDoc.zOrder(0);
}

void EcranMarg::OuiTypeA3_Click() { state::marges().FormatMarg[IndiceMarge()] &= 0xF; }

void EcranMarg::NonTypeA3_Click() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  // Besides setting the mark, this answer raises two tempos that are too short: 259 in the first
  // becomes 400, 260 stays.
  m.FormatMarg[i] |= 0x10;
  auto& tempos = m.TempoSystem[i];
  if (tempos[0] < 260) tempos[0] = 400;
  if (tempos[4] < 300) tempos[4] = 400;
}

void EcranMarg::TypeDoc_Click(int bouton) {
  auto& m = state::marges();
  auto& mc = state::machine();
  const int n = m.nummarg;
  const auto i = IndiceMarge();
  if (n == 1 && mc.OptionTypeDocM1 == 1 && bouton < 2) {
    auto& t = m.TempoSystem[1];
    m.TypeDocMarg[7] = bouton == 0 ? 1 : 2;
    if (bouton == 1) {
      t[0] = mc.TempoM1Ref0;
      t[4] = mc.TempoM1Ref4;
      mc.TempoM1Garde = 0;
    } else if (mc.TempoM1Garde == 0) {
      // Button 0 takes two thirds of the reference, so 600 becomes 400. Working from the reference
      // and not from the current tempo keeps repeated clicks from shrinking it further. A non-zero
      // TempoM1Garde blocks this, and button 1 clears it.
      t[0] = static_cast<int>(ArrondiPair(2.0 * mc.TempoM1Ref0 / 3, 0));
      t[4] = static_cast<int>(ArrondiPair(2.0 * mc.TempoM1Ref4 / 3, 0));
      // The second tempo may not exceed the first.
      if (t[4] > t[0]) t[4] = t[0];
    }
  } else if (n >= 3 && n <= 6) {
    const bool m34 = n <= 4;
    constexpr int types34[] = {1, 2, 16}, types56[] = {4, 8, 32};
    // bouton indexes three values, so it must lie between 0 and 2.
    m.TypeDocMarg[i] = (m34 ? types34 : types56)[bouton];
    const int k = mc.TypeMarg[i];
    if (m34 && (k == 3 || k == 5) && bouton < 2) {
      // Button 0 means the third of A4 and button 1 A5. The area is taken straight from the table
      // row, so this weight does not depend on the standard or special choice.
      const Format& f = kFormats[bouton == 0 ? 3 : 2];
      m.LibFormatMarg[i] = TexteIHM(f.texte);
      CalPdsDoc.setText(TexteDecimal(ArrondiPair(platform::Val(PoidsPapier.text()) * f.surface / 10000, 2)));
    }
  }
}

void EcranMarg::FlechePoids(int pas) {
  const double poids = platform::Val(PoidsPapier.text());
  // The limit is tested before the step, and decimals are cut off: 80.5 with a step of -1 gives
  // 79. At 40 minus is refused.
  if ((pas < 0 && poids > 40) || (pas > 0 && poids < 2600))
    PoidsPapier.setText(std::to_string(static_cast<long long>(poids) + pas));
  CouperLibelleFormat();
  PoidsDocument();
}

void EcranMarg::PoidsPapier_Change() {
  auto& m = state::marges();
  const auto i = IndiceMarge();
  CouperLibelleFormat();
  const std::string texte = PoidsPapier.text();
  if (texte.empty()) {
    // The new text brings the handler in again with "0", and that pass does the storing.
    PoidsPapier.setText("0");
    return;
  }
  // SaisiePoids_ tells which weight leads: 2 computes the document from the paper, 1 the paper
  // from the document. Each handler sets it back to 0, so the two fields do not keep answering
  // each other.
  if (SaisiePoids_ == 2) PoidsDocument();
  m.LibPoidsMarg[i] = texte + " g/m²";
  const auto poids = EntierSaisi(texte);
  // The label takes the text as typed, but the number is stored only when it is an Integer below
  // 3200; otherwise the last stored weight remains.
  if (poids && *poids < 3200) m.PoidsPapierMarg[i] = *poids;
  SaisiePoids_ = 0;
}

void EcranMarg::CalPdsDoc_Change() {
  CouperLibelleFormat();
  const std::string texte = CalPdsDoc.text();
  if (!texte.empty() && SaisiePoids_ == 1) {
    const auto s = Surface();
    const auto poidsDoc = DecimalSaisi(texte);
    // A weight that is no number, or one that gives a paper weight beyond an
    // Integer, leaves both weights as they are.
    if (s && poidsDoc) {
      // The reverse of PoidsDocument: 4.99 / 0.06237 is about 80.006, rounded to 80.
      const double grammage = ArrondiPair(*poidsDoc / (*s / 10000), 0);
      if (grammage <= 32767) PoidsPapier.setText(std::to_string(static_cast<int>(grammage)));
    }
  }
  SaisiePoids_ = 0;
}

}  // namespace jobs
