// The load of the feeder definition screens, step by step. Selecting a
// choice, ticking a box or writing a field or a scroll bar here runs that
// control's own handling at once, as the operator's action would: the load
// leaves the mode-dependent controls to the handler of the mode it presets.
#include <cmath>

#include "jobs/defmarg.h"
#include "jobs/marges_commun.h"
#include "platform/basic.h"
#include "platform/errors.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace jobs {

using platform::kChecked;
using platform::kUnchecked;
using state::OptionMachine;
using state::TexteIHM;

namespace {

platform::Picture Image(const std::string& chemin) {
  // A platform::RuntimeError is absorbed so that the load goes on without the decoration; an
  // exception of another type still leaves the function.
  try {
    return platform::loadPicture(chemin);
  } catch (const platform::RuntimeError&) {
    return {};  // a missing picture leaves its control without one
  }
}

// A scroll bar's position for a stored size in cm: tenths, within the bar's
// range; `borne` tells that the size lay outside it (a size that is no
// number counts as below it).
int Position(float taille, const platform::ScrollBar& barre, bool& borne) {
  // A NaN has to be caught here: clamp finds it neither below nor above the limits and hands it
  // back, and converting it to int would be undefined. Infinities take the same way out, so even a
  // positive one gives the minimum.
  if (!std::isfinite(taille)) {
    borne = true;
    return barre.min();
  }
  // Rounding before the range test absorbs the inexact digits of a float: 29.7 times 10 comes out
  // slightly above 297 and becomes 297. With a bar ending at 420, a size of 50 cm would give 500,
  // be reduced to 420 and set borne.
  const double dixiemes = ArrondiPair(static_cast<double>(taille) * 10, 0);
  const double p = std::clamp(dixiemes, static_cast<double>(barre.min()), static_cast<double>(barre.max()));
  borne = p != dixiemes;
  return static_cast<int>(p);
}

}  // namespace

// Runs from the general to the particular: captions and stored settings first, then the
// corrections for readers, feeder kind and station. A correction moved ahead of the step it
// corrects would be overwritten, either directly or by the handlers that step sets off.
void EcranMarg::Form_Load() {
  auto& m = state::marges();
  const auto& mc = state::machine();
  // Comes before nummarg is used as an index, since the per-feeder arrays below are read with it
  // directly.
  if (!MargeValide()) {
    // Not a feeder: nothing is shown or changed.
    if (state::sys().NiveauTrace == 16)
      startup::EcrireJournal(name() + " : nummarg" + platform::Str(m.nummarg) + " n'est pas un margeur", 0);
    unload();
    return;
  }
  const int n = m.nummarg;
  const auto i = static_cast<std::size_t>(n);
  const int K = mc.TypeMarg[i];
  const int O = mc.OptionMarg[i];
  // 1.
  m.EtatEcranMarg = 3;
  // 2.
  ChargerImages();
  // 3. Height by the feeder's kind.
  if (complet_) {
    // The first test wins when both apply: feeder 2 of kind 5 with option 4 loses 2000 in height,
    // not 1700. The height is reduced relative to its current value, so running this twice on one
    // window would shrink it twice.
    if (((O == 4 && n != 4) || K == 3) && n < 7) {
      setHeight(height() - 2000);
      PapierSpecial.setEnabled(false);
      if (K == 3) tempo.move(1500, 3500);
    } else if (K == 5) {
      setHeight(height() - 1700);
      PapierSpecial.setEnabled(false);
    }
  }
  // 4.
  ChargerLegendes();
  // 5.
  for (platform::Image* im : {&Image1, &Image2, &Image3, &Image4}) im->setVisible(false);
  if (!complet_) SemiAuto.setVisible(false);
  if (complet_) {
    // 6. Brushless speed.
    if (state::poches().ValidationBrushless > 0 && (n == 1 || n == 2 || n == 7) && mc.OptionTypeDocM1 == 0) {
      FrameSpeBrushless.setVisible(true);
      (m.VitesseLenteMarg[i] == 1 ? OptionBrushLent : OptionBruskRapide).setValue(true);
    }
    // 7.
    if (n < 4 && mc.OptionSemiAuto != 0) SemiAuto.setVisible(true);
    if (n >= 3) SousGrpMarg->setVisible(false);
    // 8. Cutter.
    bool massicot = false;
    // The stored answer in MassicotMarg is applied only if one of these options gives the feeder a
    // use for the frame. Feeders 1 and 2 are decided by their own option, 3 and 4 each by a
    // machine option.
    if ((O == 1 && n < 3) || (mc.OptionMassicotM3 == 1 && n == 3) || (mc.OptionMassicotM4 == 1 && n == 4)) {
      massicot = true;
    } else if (O == 2 && n < 3) {
      massicot = true;
      // Replaces the usual caption, so it has to follow ChargerLegendes, which would otherwise put
      // the cutter's text back.
      Massicot->setCaption("Contrôle Fibres");
    }
    if (massicot) {
      Massicot->setVisible(true);
      (m.MassicotMarg[i] == 1 ? *OuiMassicot : *NonMassicot).setValue(true);
    }
  }
  // 9. The A3 answer.
  ((m.FormatMarg[i] & 0x10) ? NonTypeA3 : OuiTypeA3).setValue(true);
  if (complet_) {
    // 10. Double detection.
    const int d = m.DetectDoubleMarg[i] & 3;
    // The two low bits combine detection and stop: 0 is detection without a stop, 2 detection with
    // a stop, and 1 or 3 no detection. A stored 6 gives 2 here, its bit 4 being the detector
    // choice read further down. The stop choice is set first, so it is already in place when the
    // detection handler runs.
    if (d == 0 || d == 2) {
      (d == 2 ? *arretMDO : *arretMDN).setValue(true);
      OuiDouble->setValue(true);
    } else {
      arretMDN->setValue(true);
      NonDouble->setValue(true);
    }
    // 11. Second detector.
    if (OuiDouble->value() && mc.DetecteurMarg4096[i] == 4096) {
      FrameTypedouble->setVisible(true);
      bool texte = true;
      // Without machine option 40 + n the second detector is the sole choice and the normal one is
      // greyed, whatever bit 4 of the stored value says. For feeder 2 that is option 42.
      if (!OptionMachine(40 + n)) {
        OptionTypeDoubleUltrason->setValue(true);
        OptionTypeDoubleNormal->setEnabled(false);
      } else if (m.DetectDoubleMarg[i] & 4) {
        OptionTypeDoubleUltrason->setValue(true);
      } else {
        OptionTypeDoubleNormal->setValue(true);
        texte = false;
      }
      // Bit n of LaserDouble belongs to feeder n: the value 8 marks feeder 3 as laser and leaves
      // the others as US. The search in the next statement keeps the suffix from being added again
      // each time the screen is loaded.
      const std::string detecteur = (mc.LaserDouble >> n) & 1 ? " Laser" : " US";
      if (texte && m.LibDoubleMarg[i].find(detecteur) == std::string::npos) m.LibDoubleMarg[i] += detecteur;
    }
  }
  // 12. Feeding mode.
  ChargerModeStocke(n, K);
  // 13.
  Num_marg.setCaption(TexteIHM(23) + std::to_string(n));
  // 14. Paper and weights.
  ChargerPapier(n);
  // 15. A semi-automatic M1 or M2.
  auto semiAuto = [&](int k) { return m.SemiAutoMarg[static_cast<std::size_t>(k)] == 1; };
  // One semi-automatic feeder among M1 and M2 takes selective call and reading away from the other
  // feeders' screens too. It must follow ChargerModeStocke, which sets SemiAutoMarg for a stored
  // mode 4 and so can make this condition true.
  if (mc.OptionSemiAuto != 0 && (semiAuto(1) || semiAuto(2))) {
    AppelSelec.setVisible(false);
    Lecture.setVisible(false);
    // The feeder that is itself semi-automatic gets both choices back, so the operator can still
    // leave that mode. Its format and weight labels are emptied here, after the paper step, so
    // that nothing written during that step remains in them.
    if (semiAuto(n)) {
      m.LibFormatMarg[i].clear();
      m.LibPoidsMarg[i].clear();
      AppelSelec.setVisible(true);
      Lecture.setVisible(true);
      SemiAuto.setValue(true);
    }
    // Keeps the pair from both being offered the mode: with M1 semi-automatic, the screen of M2
    // loses the choice, and the reverse.
    if ((semiAuto(1) && n == 2) || (semiAuto(2) && n == 1)) SemiAuto.setVisible(false);
  }
  // 16. Readers.
  if (complet_) ChargerLecteurs(n);
  // 17. Snapshot.
  MemoriserReglagesMarg();
  m.CodeADefinir = 0;
  if (complet_) {
    // 18. The reader's parameter file.
    if (mc.LecteurMarg32[i] == 32) LireParamLeuze(n);
    // 19. Feeders without feeding modes.
    ChargerSansModes(n, K, O);
  }
  // 20. Document type.
  ChargerTypeDoc(n);
  if (complet_) {
    // 21.
    if (mc.LecteurMarg266[i] == 266) LectureSortie->setVisible(true);
    // 22. The stream feeder of station 5.
    if (mc.TypeMarg[5] == 6 && n == 5) {
      // Overrides the detection preset at step 10: the answer becomes no, and yes is greyed so it
      // cannot be chosen. The cutter frame is then reused for the operating mode, which is why its
      // captions are replaced after ChargerLegendes.
      OuiDouble->setEnabled(false);
      NonDouble->setValue(true);
      tempo.setVisible(false);
      Massicot->setVisible(true);
      Massicot->setCaption("Mode Fonct.");
      OuiMassicot->setCaption("Stream Feeder");
      NonMassicot->setCaption("MEV");
      (m.MassicotMarg[5] == 1 ? *OuiMassicot : *NonMassicot).setValue(true);
    }
  }
  // 23. The three count fields share one place.
  Image1.move(5775, 1880);
  // The sheet count, call code and group count lie on top of one another from here on, so a mode
  // handler must show one set and hide the others. Image1 is moved first because the arrows take
  // their positions from it, directly or through Image2.
  Multifeul.move(6420, 1920);
  Image2.move(6840, Image1.top());
  Image3.move(Image1.left(), Image1.top());
  CodeAppel.move(6405, 1920);
  Image4.move(Image2.left(), Image1.top());
  Image10.move(Image1.left(), Image1.top());
  TxtParGrp.move(6405, 1920);
  Image9.move(Image2.left(), Image1.top());
  TextAppel.move(2600, 1920);
  TxtMultiF.move(2600, 1920);
  ComParGrp.move(2300, 1920);
  // 24. Speed.
  if (complet_) ChargerVitesses(n);
}

void EcranMarg::ChargerImages() {
  const auto& s = state::sys();
  startup::ChargerBoutonsStandard(&ValiderBouton, &AnnulerBouton, &AideBouton);
  const platform::Picture plus = startup::ImageBouton("PLUS.gif");
  const platform::Picture moins = startup::ImageBouton("MOINS.gif");
  for (platform::Image* im : {&Image6, &Image2, &Image7, &Image9, &Image4}) im->setPicture(plus);
  for (platform::Image* im : {&Image5, &Image1, &Image8, &Image10, &Image3}) im->setPicture(moins);
  // The one caption set here for a control that the reduced screen lacks, hence the null test.
  if (Check_Reconnaissance_bac) Check_Reconnaissance_bac->setCaption(TexteIHM(637));
  TabControlPage.setPicture(Image(s.CheminAppli + "\\" + s.RepImages + "\\defmarg_fond_bleu.jpg"));
}

void EcranMarg::ChargerLegendes() {
  const auto& mc = state::machine();
  const int n = state::marges().nummarg;
  // Gives a fallback for texts that may be empty in the current language table, so that the frame
  // does not appear without a title.
  const auto texte = [](int k, const char* sinon) {
    const std::string& t = TexteIHM(k);
    return t.empty() ? std::string(sinon) : t;
  };
  Frame2.setCaption(TexteIHM(80));
  PapierStandard.setCaption(TexteIHM(92));
  PapierSpecial.setCaption(TexteIHM(93));
  TextCpM.setCaption(TexteIHM(22));
  Label1.setCaption(TexteIHM(94));
  TypeA3.setCaption(TexteIHM(224));
  OuiTypeA3.setCaption(TexteIHM(88));
  NonTypeA3.setCaption(TexteIHM(89));
  Frame1.setCaption(TexteIHM(175));
  mono.setCaption(TexteIHM(complet_ ? 37 : 749));
  multi.setCaption(TexteIHM(38));
  AppelSelec.setCaption(TexteIHM(84));
  Lecture.setCaption(TexteIHM(85));
  SemiAuto.setCaption(TexteIHM(173));
  BoutonDefCB.setCaption(TexteIHM(91));
  CheckBoxMultiMemeDoc.setCaption(TexteIHM(740));
  TxtMultiF.setCaption(TexteIHM(86));
  TextAppel.setCaption(TexteIHM(87));
  ComParGrp.setCaption(TexteIHM(171));
  ComNbFeuille.setCaption(TexteIHM(170));
  Frametypedoc.setCaption(texte(636, TexteIHM(80).c_str()));
  FrameSpeBrushless.setCaption(texte(591, "Document épais."));
  OptionBrushLent.setCaption(TexteIHM(88));
  OptionBruskRapide.setCaption(TexteIHM(89));
  if (state::sys().Langue > 0) tempo.setCaption(TexteIHM(480));
  // Everything below goes through pointers that are null on the reduced screen; a caption for a
  // control common to both has to be set above this return.
  if (!complet_) return;
  setCaption(TexteIHM(82) + "   M" + std::to_string(n));
  LectureSortie->setCaption(TexteIHM(623));
  SousGrpMarg->setCaption(TexteIHM(172));
  Frame4->setCaption(TexteIHM(83));
  OuiDouble->setCaption(TexteIHM(88));
  NonDouble->setCaption(TexteIHM(89));
  FrameTypedouble->setCaption(TexteIHM(631));
  OptionTypeDoubleNormal->setCaption(TexteIHM(632));
  OptionTypeDoubleUltrason->setCaption(TexteIHM((mc.LaserDouble >> n) & 1 ? 638 : 633));
  Frame5->setCaption(TexteIHM(174));
  arretMDO->setCaption(TexteIHM(88));
  arretMDN->setCaption(TexteIHM(89));
  Massicot->setCaption(TexteIHM(176));
  OuiMassicot->setCaption(TexteIHM(88));
  NonMassicot->setCaption(TexteIHM(89));
}

// Turns the stored mode into a selected choice and lets that choice's handler arrange the rest.
// The kind matters because feeders of kind 5 use the insert-printing choices for single-sheet
// feeding and for reading. An unknown mode selects nothing.
void EcranMarg::ChargerModeStocke(int n, int genre) {
  auto& m = state::marges();
  const auto i = static_cast<std::size_t>(n);
  const auto masquerComptes = [this] {
    TextAppel.setVisible(false);
    Multifeul.setVisible(false);
    CodeAppel.setVisible(false);
  };
  switch (m.ModeMarg[i]) {
    case 1:
      if (m.SousGroupeMarg[i] != 0) {
        if (SousGrpMarg) SousGrpMarg->setValue(true);
      } else if (m.FeuillesParCycleMarg[i] <= 1) {
        // Gives multi a usable starting count although a single sheet is stored. Writing the field
        // runs Multifeul_Change, so mono is selected afterwards and its handler has the last word.
        Multifeul.setText("2");
        if (genre == 5) {
          if (OptionMonoImpsanslecture) OptionMonoImpsanslecture->setValue(true);
        } else {
          mono.setValue(true);
        }
      } else {
        multi.setValue(true);
        TextAppel.setVisible(false);
        CodeAppel.setVisible(false);
        Multifeul.setVisible(true);
        Multifeul.setText(std::to_string(m.FeuillesParCycleMarg[i]));
      }
      break;
    case 2: {
      const int c = m.CodeAppelMarg[i];
      if (c == 0) {
        CodeAppel.setText("1");
      } else if (c == 9999) {
        // The code 9999 stands for tray recognition and holds only with machine option 51 + n.
        // Without it the stored code itself is changed to 1, so that field and setting agree. A
        // code outside 0, 1, 2, 4, 8 and 9999 leaves the field's text as it was.
        if (OptionMachine(51 + n)) {
          CodeAppel.setText("BAC");
        } else {
          CodeAppel.setText("1");
          m.CodeAppelMarg[i] = 1;
        }
      } else if (c == 1 || c == 2 || c == 4 || c == 8) {
        CodeAppel.setText(std::to_string(c));
      }
      TextAppel.setVisible(true);
      CodeAppel.setVisible(true);
      Multifeul.setVisible(false);
      AppelSelec.setValue(true);
      break;
    }
    case 3:
      masquerComptes();
      if (genre == 5) {
        if (OptionMonoImpAveclecture) OptionMonoImpAveclecture->setValue(true);
      } else {
        Lecture.setValue(true);
      }
      break;
    case 4:
      // A stored mode 4 on feeder 3 or above, or on a machine without the option, selects no
      // choice at all.
      if (n < 3 && state::machine().OptionSemiAuto != 0) {
        masquerComptes();
        Lecture.setValue(false);
        m.SemiAutoMarg[i] = 1;
        SemiAuto.setValue(true);
      }
      break;
    case 5:
      masquerComptes();
      Lecture.setValue(false);
      if (LectureSortie) LectureSortie->setValue(true);
      BoutonDefCB.move(2745, 2745);
      BoutonDefCB.setVisible(true);
      break;
    default:
      break;
  }
}

void EcranMarg::ChargerPapier(int n) {
  auto& m = state::marges();
  const auto i = static_cast<std::size_t>(n);
  PoidsPapier.setText(std::to_string(m.PoidsPapierMarg[i] == 0 ? 80 : m.PoidsPapierMarg[i]));
  CouperLibelleFormat();
  std::optional<double> surface;
  if (m.LongPapierMarg[i] == 0 && m.HautPapierMarg[i] == 0) {
    PapierStandard.setValue(true);
    surface = Surface();
  } else {
    PapierSpecial.setValue(true);
    // Both sizes are copied before a bar is moved, because the bars' handlers write to the stored
    // sizes and could change what is still to be read.
    const float L = m.LongPapierMarg[i], H = m.HautPapierMarg[i];
    Longueur.setText(platform::StrSingle(L));
    Haut.setText(platform::StrSingle(H));
    // A size outside its bar's range puts the bar at its nearest limit, and
    // the bar's handling stores that limit.
    bool borneL = false, borneH = false;
    const int pL = Position(L, LAsSpec, borneL), pH = Position(H, HAsSpec, borneH);
    // A bar that already stands at the wanted position gives no change to react to, so its handler
    // is called by hand when the size was out of range; otherwise the oversized value would stay
    // stored. An in-range size needs no such call.
    if (LAsSpec.value() != pL)
      LAsSpec.setValue(pL);
    else if (borneL)
      LAsSpec_Change();
    if (HAsSpec.value() != pH)
      HAsSpec.setValue(pH);
    else if (borneH)
      HAsSpec_Change();
    // Read again from the stored sizes rather than from L and H, so that the weight matches a size
    // that has just been limited.
    surface = static_cast<double>(m.LongPapierMarg[i]) * m.HautPapierMarg[i];
  }
  // Square centimetres times grams per square metre, divided by 10000, gives grams: 29.7 by 21 is
  // 623.7, and at 80 that makes 4.9896, shown as 4.99. Without a known surface the field is left
  // alone.
  if (surface) CalPdsDoc.setText(TexteDecimal(ArrondiPair(*surface * platform::Val(PoidsPapier.text()) / 10000, 2)));
  if (PapierStandard.value())
    for (platform::Control* c : std::initializer_list<platform::Control*>{&SpecialLong, &Longueur, &SpecialHaut, &Haut})
      c->setVisible(false);
}

void EcranMarg::ChargerLecteurs(int n) {
  auto& m = state::marges();
  const auto& mc = state::machine();
  const auto i = static_cast<std::size_t>(n);
  const bool l4 = mc.LecteurMarg4[i] == 4, l8 = mc.LecteurMarg8[i] == 8, l266 = mc.LecteurMarg266[i] == 266;
  if (!l4 && !l8 && !l266) BoutonDefCB.setVisible(false);
  if (!l4 && !l8) Lecture.setVisible(false);
  // Must follow the hiding above: a feeder without any of the three readers still needs the button
  // when tray recognition is active.
  if (OptionMachine(51 + n) && m.RecoBacMarg[i] == 1) {
    Check_Reconnaissance_bac->setValue(kChecked);
    BoutonDefCB.setVisible(true);
  }
  // Looks at M1 to M4 together, not at the current feeder. If none of them has a reader, both
  // choices go, and the tests after this may bring them back for a feeder's own reader.
  bool lecteurM1aM4 = false;
  for (std::size_t k = 1; k <= 4; ++k)
    lecteurM1aM4 = lecteurM1aM4 || mc.LecteurMarg4[k] == 4 || mc.LecteurMarg8[k] == 8 || mc.LecteurMarg128[k] == 128 ||
                   mc.LecteurMarg8192[k] == 8192 || mc.LecteurMarg266[k] == 266;
  if (!lecteurM1aM4) {
    Lecture.setVisible(false);
    AppelSelec.setVisible(false);
  }
  if (mc.LecteurMarg2048[i] == 2048 || mc.LecteurMarg1024[i] == 1024 || mc.LecteurMarg128[i] == 128) {
    Lecture.setVisible(true);
    AppelSelec.setVisible(true);
  }
  // Reads feeder 1's option whatever feeder is shown, so it brings selective call back on every
  // full screen that gets here.
  if (mc.OptionMarg[1] == 32) AppelSelec.setVisible(true);
}

void EcranMarg::ChargerSansModes(int n, int genre, int equipement) {
  const auto& m = state::marges();
  if (!(((equipement == 4 && n != 4) || genre == 5 || genre == 3) && n < 7)) return;
  // Besides their frames, some controls are hidden one by one, so showing a frame again later is
  // not enough: each of them has to be shown as well.
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Lecture, &AppelSelec, &BoutonDefCB, &TextAppel, &Multifeul, &CodeAppel, &Frame1, Frame4, Frame5, arretMDO,
           arretMDN, OuiMassicot, NonMassicot, Massicot})
    c->setVisible(false);
  if (genre != 3) tempo.setVisible(false);
  PapierSpecial.setEnabled(false);
  if (genre != 5) return;
  // Takes the place of Frame1, hidden just above. Detection and stop come back only with one of
  // the four machine options tested next.
  FrameImpEncart->setVisible(true);
  if (OptionMachine(70) || OptionMachine(31) || OptionMachine(71) || OptionMachine(82)) {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{Frame4, Frame5, arretMDO, arretMDN, Check_AvecImpression})
      c->setVisible(true);
    Check_AvecImpression->setValue(kUnchecked);
    if (m.ImpressionMarg[static_cast<std::size_t>(n)] == 1) Check_AvecImpression->setValue(kChecked);
  }
}

void EcranMarg::ChargerTypeDoc(int n) {
  const auto& m = state::marges();
  const auto& mc = state::machine();
  Frametypedoc.setVisible(false);
  if (complet_ && mc.OptionTypeDocM1 == 1) {
    // Applies to the third choice on whichever full screen is loaded, so feeders 3 to 6 show this
    // caption too; feeder 1 hides the choice and keeps its type in slot 7.
    Optiona414.setCaption("5P");
    if (n == 1) {
      SousGrpMarg->setVisible(false);
      Frametypedoc.setVisible(true);
      Optiona414.setVisible(false);
      (m.TypeDocMarg[7] == 2 ? OptionA5 : Optiona413).setValue(true);
    }
  }
  if (n >= 3 && n <= 6) {
    // The same choice has a different code for each pair of feeders: A5 is 2 on 3 and 4, but 8 on
    // 5 and 6. A stored 8 therefore selects OptionA5 on feeder 5 and falls back to Optiona413 on
    // feeder 3.
    const int troisieme = n <= 4 ? 16 : 32, a5 = n <= 4 ? 2 : 8;
    Frametypedoc.setVisible(true);
    Optiona414.setVisible(mc.OptionA414 != 0);
    const int t = m.TypeDocMarg[static_cast<std::size_t>(n)];
    (t == troisieme ? Optiona414 : t == a5 ? OptionA5 : Optiona413).setValue(true);
  }
}

void EcranMarg::ChargerVitesses(int n) {
  const auto& m = state::marges();
  ChoixVitesseMargeur->setCaption(TexteIHM(741));
  VitesseMarg1->setCaption(TexteIHM(742));
  VitesseMarg2->setCaption(TexteIHM(743));
  VitesseMarg3->setCaption(TexteIHM(744));
  CheckBoxBoost->setCaption(TexteIHM(745));
  // Option 78 opens the speed choice for feeder 1 and option 79 for feeder 2; other feeders pass
  // through without a change.
  for (int k : {1, 2}) {
    if (!(OptionMachine(77 + k) && n == k)) continue;
    ChoixVitesseMargeur->setVisible(true);
    // Copied before a speed is selected, so its handler cannot alter the boost bit tested
    // afterwards. The low two bits give the speed and 4 the boost: 6 selects VitesseMarg3 with
    // boost, while 0 and 3 both select VitesseMarg1.
    const int v = m.ChoixVitesseMarg[static_cast<std::size_t>(k)];
    ((v & 3) == 1 ? *VitesseMarg2 : (v & 3) == 2 ? *VitesseMarg3 : *VitesseMarg1).setValue(true);
    if (v & 4) CheckBoxBoost->setValue(kChecked);
  }
}

}  // namespace jobs
