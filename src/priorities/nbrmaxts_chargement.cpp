// The load of the table-limits screen: a fixed sequence of rules that decide,
// from the feeders, the machine, the fold and the values stored earlier,
// which frames and counts the screen offers and with which values.
#include <string>

#include "platform/basic.h"
#include "priorities/commun.h"
#include "priorities/nbrmaxts.h"
#include "priorities/vitesses.h"
#include "startup/cadre.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"

namespace priorities {

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

std::size_t ix(int n) { return static_cast<std::size_t>(n); }
int M(int n) { return Mode(n); }
int D(int n) { return state::marges().TypeDocMarg[ix(n)]; }
int K(int n) { return state::machine().TypeMarg[ix(n)]; }
// Tested in two ways: as a whole number, as in O(4) == 2, and by its lowest bit, as in O(3) & 1. A
// change of one value can therefore touch both kinds of test.
int O(int n) { return state::machine().OptionMarg[ix(n)]; }
int FPC(int n) { return state::marges().FeuillesParCycleMarg[ix(n)]; }
bool LitOuLitEnSortie(int n) { return M(n) == 3 || M(n) == 5; }
// ModifAppli at 0 means a new job, whose values are computed; otherwise the stored limits are
// taken up again.
bool Nouveau() { return state::marges().ModifAppli == 0; }
// Both settings must agree; the first is held as text and the second as a number, hence the two
// kinds of comparison.
bool C4Seul() {
  const auto& m = state::machine();
  return m.OptionC4SeulS == "1" && m.OptionC4Seul == 1;
}
bool UnDesInferieurs() { return M(3) != 0 || M(4) != 0 || M(5) != 0 || M(6) != 0; }

void Montrer(std::initializer_list<platform::Control*> cs, bool visible) {
  for (platform::Control* c : cs) c->setVisible(visible);
}
void Afficher(platform::TextBox& boite, long n) { boite.setText(std::to_string(n)); }

}  // namespace

// The mixed lower table: for M3, M4, M5 and M6 in turn, a lower feeder whose
// documents are not A5 while the lower table takes A5 makes it mixed; an A5
// feeder M4 or M6 marks it mixed without choosing it.
void NbrMaxTS::ReglesTableMixte() {
  auto& p = state::priorites();
  // Counts all seven feeders, not just the lower ones, so M1 together with M3 is enough to reach
  // the two that the rule asks for.
  int utilises = 0;
  for (int n = 1; n <= 7; ++n)
    if (EnService(n)) ++utilises;
  // The order matters because a later feeder overrides the choice of an earlier one. If M3 has
  // another type and M6 has A5, M3 selects MixteOUI and M6 then puts MixteNON back, while
  // TableInfMixte stays 1.
  for (int a = 3; a <= 6; ++a) {
    // The A5 code depends on the feeder: 2 on M3 and M4, 8 on M5 and M6.
    const int propre = a <= 4 ? 2 : 8;
    if (!EnService(a) || p.TypeDocTables[2] != 1 || utilises < 2) continue;
    if (D(a) != propre) {
      MixteTI.setVisible(true);
      MixteOUI.setValue(true);
      p.TableInfMixte = 1;
    } else if (a == 4 || a == 6) {
      MixteTI.setVisible(true);
      MixteOUI.setValue(false);
      MixteNON.setValue(true);
      p.TableInfMixte = 1;
    }
  }
}

void NbrMaxTS::ReglesTiersA4() {
  // Pairs M5 or M6 with M3 or M4. The first must be in use with type 0, 4 or 32, the second must
  // have type 2. A match shows the frame without choosing an option.
  for (auto [a, b] : {std::pair{5, 3}, std::pair{6, 3}, std::pair{5, 4}, std::pair{6, 4}})
    if ((D(a) == 4 || D(a) == 0 || D(a) == 32) && M(a) != 0 && D(b) == 2) MixteTI.setVisible(true);
  // Here MixteOUI is selected as well, but both callers set it back to false afterwards; what
  // lasts from this method is the visible frame.
  if (K(5) == 6 && EnService(5) && D(5) == 32 && (EnService(1) || EnService(2) || EnService(3) || EnService(4))) {
    MixteTI.setVisible(true);
    MixteOUI.setValue(true);
  }
}

// A5 documents on the lower table: from M3 or M4, from M5 or M6, from M1.
void NbrMaxTS::ReglesA5Inferieure(bool m3m4, bool m5m6, bool m1) {
  auto& types = state::priorites().TypeDocTables;
  if (m3m4 && ((D(3) == 2 && EnService(3)) || (D(4) == 2 && EnService(4)))) types[2] = 1;
  if (m5m6 && ((D(5) == 8 && EnService(5)) || (D(6) == 8 && EnService(6)))) types[2] = 1;
  // With OptionTypeDocM1 at 1, the document type of M1 is read from slot 7 of the feeder types,
  // not from slot 1.
  if (m1 && state::machine().OptionTypeDocM1 == 1 && M(1) != 0 && D(7) == 2) types[2] = 1;
}

// A short fold of the upper table's documents gives A5 on the lower table.
void NbrMaxTS::ReglesPli() {
  // The fold counts only when M1, M2 or feeder 7 is in service, the ones that make up the
  // upper-table count.
  if (!(EnService(1) || EnService(2) || EnService(7))) return;
  const auto& pli = state::poches().TabPli;
  auto& types = state::priorites().TypeDocTables;
  if (pli[1] == 501 && pli[2] == 0) types[2] = 1;
  // Strict bounds: 15.4 with a second value of 1 gives A5, while 15.5, or a second value of 2,
  // does not. Two zeros pass too.
  if (pli[1] < 15.5f && pli[2] < 2) types[2] = 1;
}

bool NbrMaxTS::M1AvecInferieur() const {
  return EnService(1) && (EnService(4) || EnService(3) || EnService(5) || EnService(6));
}

void NbrMaxTS::PlacerMixte() {
  // This is the condition under which step 17 shows PosLect; the mixed frame then sits lower on
  // the screen.
  const bool vitesse = state::priorites().OptionVitesseTI == "1" && state::machine().ModeC4 != 2;
  MixteTI.setTop(vitesse ? 2400 : 1650);
}

// The C4 line: no lower or collecting table, the C4 table higher up.
void NbrMaxTS::DispositionC4() {
  ejectionsys = 1;
  // A provisional limit. Step 11.9 may replace it according to the document type, and step 19 sets
  // it to NbMaxFeuilles when the C4 line is not inhibited.
  LimiteTS(50);
  Montrer({&TxtNbrMaxTC, &TxtNbrMaxTI, &ListNbrMaxTC, &ListnbrMaxTI, &Image3, &Image4, &Image5, &Image6, &ImageDocTI,
           &TextTypeDocTI},
          false);
  state::marges().VitesseLenteMarg[0] = 0;
  OptionBruskRapide.setValue(true);
  // The move is relative to the current position, so a second call in one load would lift the
  // controls by 1600. The branches of ReglesEjectionEtC4 exclude each other and call this at most
  // once.
  for (platform::Control* c : std::initializer_list<platform::Control*>{&MaxDocTabC4, &TxtTabC4, &Image8, &Image7,
                                                                       &SSGRPC4})
    c->setTop(c->top() - 800);
}

void NbrMaxTS::ControlesGroupe() {
  Montrer({&valTextGroupTS, &textgroupTs, &Image9, &Image10}, true);
  const auto& p = state::priorites();
  // A stored limit of 0 counts as none, so an existing job without one starts from the same
  // default as a new job.
  Afficher(valTextGroupTS, !Nouveau() && p.LimitesTables[5] > 0 ? p.LimitesTables[5] : state::poches().NbMaxFeuilles);
}

void NbrMaxTS::MaximumC4() {
  Montrer({&MaxDocTabC4, &TxtTabC4, &Image8, &Image7}, true);
  const auto& p = state::priorites();
  // A first value only; CompteTSEtMaximumC4 may overwrite it. With NbMaxFeuilles at 6 a new job
  // gets 24 here, then 18 if the group count shows 6 and the upper count is within the A4 limit.
  Afficher(TxtTabC4, !Nouveau() && p.LimitesTables[4] > 0 ? p.LimitesTables[4] : state::poches().NbMaxFeuilles * 4);
}

// The collecting table's sub-groups as stored; chosen, they leave no ejection.
void NbrMaxTS::ChoisirSsGrpTC() {
  // Tested against zero and not against 1, because the value may be 2 at this point, held aside by
  // step 10 or 11.1.
  if (state::priorites().SsGrpTC != 0) {
    oui_ssgrp.setValue(true);
    NonEject.setValue(false);
    EjectionDoc.setVisible(false);
  } else {
    Non_ssgrp.setValue(true);
  }
}

void NbrMaxTS::ChoisirSsGrpC4() {
  SSGRPC4.setVisible(true);
  (state::priorites().SsGrpC4 == 1 ? OUISSGRPC4 : NONSSGRPC4).setValue(true);
}

// Ejection and the C4 table, when the machine offers the ejection.
void NbrMaxTS::ReglesEjectionEtC4() {
  const auto& m = state::machine();
  const bool opt36 = state::OptionMachine(36), opt37 = state::OptionMachine(37);
  // With C4 alone, the ejection is offered only when C4 is inhibited. Otherwise the C4 maximum is
  // shown with sub-groups set to no, and the return keeps the general rules below from choosing
  // again.
  if (C4Seul()) {
    EjectionDoc.setVisible(false);
    if (m.C4Inhibe != 0) EjectionDoc.setVisible(true);
    if (m.C4Inhibe == 0) {
      MaximumC4();
      if (m.ModeC4 == 2) {
        DispositionC4();
        NONSSGRPC4.setValue(true);
      } else {
        NONSSGRPC4.setValue(true);
        ControlesGroupe();
      }
    }
    return;
  }
  // Three outcomes follow: ejection offered without C4 or beside it in mode 0; the C4 layout; or,
  // with option 37 and C4 present but inhibited, ejection only if M1 or M2 is in mode 3 and O(4)
  // is 1.
  if (m.PresenceC4 == 0 || (m.ModeC4 == 0 && state::priorites().OptionEjectionC4 == 1)) {
    EjectionDoc.setVisible(true);
    if (O(4) == 2 || O(4) == 3) EjectSyst.setVisible(true);
  } else if (!opt37 || m.PresenceC4 != 1 || m.C4Inhibe != 1) {
    EjectionDoc.setVisible(false);
    if (m.C4Inhibe == 0) MaximumC4();
    if (m.ModeC4 == 2) {
      DispositionC4();
      ChoisirSsGrpC4();
      if (opt37)
        for (platform::Control* c : std::initializer_list<platform::Control*>{
                 &TextNbrMaxTS, &Image1, &ListNbrMaxTs, &Image2, &TextTypeDocTS, &ImageDocTS, &TextCpM0})
          c->setTop(c->top() + 2600);
    }
    // This test, the one on mode 2 above and the one below split the cases so that exactly one
    // applies. Option 36 with PresenceC4 at 2 and mode 1, for example, takes the last: C4 layout
    // and sub-groups, but no group count.
    if (m.ModeC4 != 2 && (!opt36 || m.PresenceC4 != 2)) {
      ChoisirSsGrpC4();
      ControlesGroupe();
    }
    if (m.ModeC4 != 2 && opt36 && m.PresenceC4 == 2) {
      DispositionC4();
      ChoisirSsGrpC4();
    }
  } else if ((M(2) == 3 || M(1) == 3) && O(4) == 1) {
    EjectionDoc.setVisible(true);
  }
}

// The ejection options as stored (existing job) or as the feeders need them
// (new job), and the documents on the upper table.
void NbrMaxTS::CompteEtOptionsEjection(int& compteTS) {
  const auto& p = state::priorites();
  if (!Nouveau()) {
    // One number packs the count and three flags: the low six bits are the count, 0x40 is
    // EjectSyst, 0x80 the ejection and 0x100 no insertion into C4. For example 389 is 256 + 128 +
    // 5: five documents, ejection on, EjectSyst off, no insertion.
    const int x = p.LimitesTables[1];
    compteTS = x & 0x3F;
    if (x & 0x80) {
      OuiEject.setValue(true);
      if (O(4) == 2 || O(4) == 3) {
        if (!C4Seul()) FrameInsertionOuiNon.setVisible(true);
        // Provisional: the test of 0x100 further down has the last word, so 389 ends on
        // NonPasInsertionDansEnC4.
        OuiInsertionDansEnC4.setValue(true);
      }
    } else if (x & 0x100) {
      if (C4Seul() && state::machine().ModeC4 == 0) OuiEject.setValue(true);
    } else {
      NonEject.setValue(true);
    }
    (x & 0x40 ? OuiEjectSyst : NonEjectSyst).setValue(true);
    (x & 0x100 ? NonPasInsertionDansEnC4 : OuiInsertionDansEnC4).setValue(true);
    return;
  }

  NonEject.setValue(true);
  NonEjectSyst.setValue(true);
  bool sansEjection;
  // sansEjection hides the ejection frame; when false, the frame stays as the earlier steps left
  // it. Without lower feeders or with O(4) below 2, a feeder in mode 1 whose option is 4 also
  // keeps it: M(1) = 1 with O(1) = 4 does, with O(1) = 2 it does not.
  if ((M(3) == 0 && M(4) == 0 && M(5) == 0 && M(6) == 0) || O(4) < 2) {
    sansEjection = M(1) < 2 && M(2) < 2 && !(O(2) == 4 && M(2) == 1) && !(O(1) == 4 && M(1) == 1);
  } else {
    NonEjectSyst.setValue(true);
    EjectSyst.setVisible(false);
    sansEjection = M(2) < 2 && M(1) < 2;
  }
  if (sansEjection) {
    NonEject.setValue(true);
    EjectionDoc.setVisible(false);
  }
  if (K(1) == 4 && M(1) != 0) {
    // The tower feeder on M1: its sheets once per station chosen.
    const int postes = state::affr().PostesTour;
    // Stations past the fifteenth are not counted, even if their bit is set.
    const int nbPostes = std::min(state::machine().NbPostesTourM1, 15);
    // Bit i - 1 of the mask stands for station i. With stations 1 and 3 chosen (mask 5), two
    // sheets per cycle on M1 and one on M2, the count is 1 + 2 + 2 = 5. Feeder 7 is not added in
    // this case.
    compteTS = FPC(2);
    for (int i = 1; i <= nbPostes; ++i)
      if (postes & (1 << (i - 1))) compteTS += FPC(1);
  } else {
    compteTS = FPC(2) + FPC(1) + FPC(7);
  }
}

void NbrMaxTS::CompteTSEtMaximumC4(int compteTS) {
  const auto& m = state::machine();
  const auto& p = state::priorites();
  const auto& pc = state::poches();
  const bool existant = !Nouveau();
  // A count above the A4 limit is handled apart. With a limit of 5 and a count of 8, no C4 and
  // ejectionsys at 0, a lower type of 0 cuts the upper count to 5, while a lower type of 1 keeps
  // 8.
  if (pc.MaxDocTSA4 < compteTS) {
    if (m.PresenceC4 != 0) {
      if (ejectionsys != 0 || m.ModeC4 != 0) {
        AfficherTS(compteTS);
      } else if (p.TypeDocTables[2] == 0) {
        TypeA4(ImageDocTI, "A43.gif");
        AfficherTS(pc.MaxDocTSA4);
      } else if (p.TypeDocTables[2] == 1) {
        TypeAutre(ImageDocTI, "A5.gif");
        AfficherTS(compteTS);
      }
      // Without a stored maximum the C4 table takes the full count, even where the upper table was
      // just cut down to its limit.
      Afficher(TxtTabC4, existant && p.LimitesTables[4] > 0 ? p.LimitesTables[4] : compteTS);
    } else {
      if (ejectionsys == 0) {
        if (p.TypeDocTables[2] == 0) {
          TypeA4(ImageDocTI, "A43.gif");
          AfficherTS(pc.MaxDocTSA4);
          return;
        }
        if (p.TypeDocTables[2] != 1) return;
        TypeAutre(ImageDocTI, "A5.gif");
      }
      AfficherTS(compteTS);
    }
    return;
  }

  // From here the count fits the A4 limit. It is shown as at least 1, so a job whose feeders add
  // up to zero still starts with a usable count.
  AfficherTS(compteTS < 1 ? 1 : compteTS);
  if (!(C4Seul() || m.PresenceC4 > 0)) return;
  if (existant) {
    Afficher(TxtTabC4, p.LimitesTables[4] >= 1 ? p.LimitesTables[4]
                       : m.ModeC4 == 2       ? compteTS
                                             : pc.NbMaxFeuilles * 4);
  } else if (!valTextGroupTS.text().empty()) {
    // Reads the box back rather than the state, so this depends on ControlesGroupe having filled
    // it in step 11.5.
    Afficher(TxtTabC4, 3 * LireCompte(valTextGroupTS));
  } else if (!state::OptionMachine(36) || m.PresenceC4 != 2 || m.ModeC4 == 2) {
    Afficher(TxtTabC4, compteTS);
  } else {
    // Last case: option 36, PresenceC4 at 2, mode other than 2. The upper count is fixed at
    // NbMaxFeuilles and its controls are disabled, so the user sees the number but cannot change
    // it.
    Afficher(TxtTabC4, pc.NbMaxFeuilles * 4);
    AfficherTS(pc.NbMaxFeuilles);
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&TextNbrMaxTS, &Image1, &Image2, &ListNbrMaxTs})
      c->setEnabled(false);
    Montrer({&TextTypeDocTS, &ImageDocTS, &TextCpM0}, false);
  }
}

// Without the upper table or the lower sub-groups the screen is shorter.
void NbrMaxTS::DispositionCourte() {
  // Each frame is placed from the right edge of the one before, 50 units apart, so these two lines
  // must keep their order.
  F_sousgrpTI.setLeft(F_sousgrp.left() + F_sousgrp.width() + 50);
  FrameRejetCaseConvoyeur.setLeft(F_sousgrpTI.left() + F_sousgrpTI.width() + 50);
  setHeight(5200);
  Image3.setTop(290);
  Image4.setTop(290);
  Image5.setTop(1560);
  Image6.setTop(1560);
  TxtNbrMaxTI.setTop(300);
  TxtNbrMaxTC.setTop(1600);
  TextTypeDocTI.setTop(450);
  ImageDocTI.setTop(300);
  ListnbrMaxTI.setTop(400);
  ListNbrMaxTC.setTop(1700);
  Lect_Tab.setVisible(false);
  Lect_Tab.setTop(2400);
  // Brought up to fit the reduced height set above; the two values have to change together.
  for (platform::CommandButton* b : {&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide}) b->setTop(3600);
}

void NbrMaxTS::Form_Load() {
  const auto& m = state::machine();
  const auto& s = state::sys();
  // This reference, like pc and mg, is writable: opening the screen already changes stored choices
  // such as TableInfMixte, SsGrpTI and ValidationBrushless, before Valider is pressed.
  auto& p = state::priorites();
  auto& pc = state::poches();
  auto& mg = state::marges();
  const bool nouveau = Nouveau();

  // 1. Pictures and captions.
  startup::ChargerBoutonsStandard(&NbrMaxTSValider, &NbrMaxTSAnnuler, &NbrMaxTSAide);
  for (platform::Image* moins : {&Image1, &Image3, &Image5, &Image8, &Image10, &MoinsTaquage})
    moins->setPicture(startup::ImageBouton("MOINS.gif"));
  for (platform::Image* plus : {&Image2, &Image4, &Image6, &Image7, &Image9, &PlusTaquage})
    plus->setPicture(startup::ImageBouton("PLUS.gif"));
  setCaption(ui(78));
  TextNbrMaxTS.setCaption(ui(79) + " " + ui(24));
  TextCpM0.setCaption(ui(22));
  TextTypeDocTS.setCaption(ui(80));
  textgroupTs.setCaption(ui(243));
  TxtTaquage.setCaption(ui(422));
  TxtNbrMaxTI.setCaption(ui(79) + " " + ui(26));
  TextTypeDocTI.setCaption(ui(80));
  TxtNbrMaxTC.setCaption(ui(79) + " " + ui(26));
  MaxDocTabC4.setCaption(ui(242));
  MixteTI.setCaption(ui(265));
  Lect_Tab.setCaption(ui(85));
  PosLect.setCaption(ui(200));
  Droite.setCaption(ui(199));
  Gauche.setCaption(ui(198));
  // Falls back on a built-in caption when text 590 is empty.
  FrameSpeBrushless.setCaption(ui(590).empty() ? "Vitesse lente." : ui(590));
  F_sousgrp.setCaption(ui(264));
  EjectionDoc.setCaption(ui(262));
  OptionEjectionDefaut.setCaption(ui(192));
  OptionRejetDefaut.setCaption(ui(193));
  ContM1M2.setCaption(ui(266));
  F_sousgrpTI.setCaption(ui(497));
  FrameRejetCaseConvoyeur.setCaption(ui(498));
  ContM2M4.setCaption(ui(466));
  SSGRPC4.setCaption(ui(241));
  FeuilleInter.setCaption(ui(263));
  for (platform::Control* c : allControls()) {
    if (c->kind() != platform::Kind::OptionButton) continue;
    auto* o = static_cast<platform::OptionButton*>(c);
    const platform::Control* cadre = o->parent();
    // The options of these three frames keep the captions they were created with.
    if (cadre == &FrameInsertionOuiNon || cadre == &EjectSyst || cadre == &FrameRjetSiSousGrpTC) continue;
    if (o->caption() == "Oui") o->setCaption(ui(88));
    if (o->caption() == "Non") o->setCaption(ui(89));
  }
  ValeurTaquage.setText("0");
  // Has to be cleared before step 11.5, which may set it, and before step 11.10, which reads it; a
  // value left by an earlier load would lift the A4 limit.
  ejectionsys = 0;

  // 2. The brushless feeders' forced speeds.
  VitessesForcees vitesses;
  const std::string ini = s.CheminAppli + "\\CONFIGURATION_BRUSHLESS.INI";
  if (startup::FichierPresent(ini, "CONFIGURATION_BRUSHLESS.INI") && pc.ValidationBrushless > 0) {
    // Read once for the three look-ups; a file refused as far too large is as absent.
    if (const auto profil = startup::LireProfil(ini, startup::kTailleMaxBrushless))
      vitesses = LireVitessesForcees([&profil](const std::string& section, const std::string& cle) {
        // The look-up holds profil by reference, so it must not be kept beyond this block.
        return startup::LireINI(*profil, section, cle);
      });
  }

  // 3.
  LimiteTS(pc.MaxDocTSA4);
  // Stays 0 when the upper table is not fed, unless step 13 takes the sheets of M1; step 14 then
  // builds the lower count on it.
  int compteTS = 0;
  MixteNON.setValue(true);

  // 4. An existing job whose M1 has a document type.
  if (!nouveau && m.OptionTypeDocM1 == 1) {
    // Cleared here because ReglesTableMixte can only set it.
    p.TableInfMixte = 0;
    if (M(1) != 0) p.TypeDocTables[2] = D(7) == 2 ? 1 : 0;
    ReglesTableMixte();
  }

  // 5. A new job.
  if (nouveau) {
    if (m.VarianteMachine == 1) {
      MixteOUI.setValue(false);
      ReglesTiersA4();
      ReglesA5Inferieure(true, true, false);
      if (m.OptionTypeDocM1 == 1) {
        p.TableInfMixte = 0;
        ReglesA5Inferieure(false, false, true);
      }
    }
    // Undoes any choice made by ReglesTiersA4, so that ReglesTableMixte below decides alone.
    MixteOUI.setValue(false);
    // Must precede ReglesTableMixte: a short fold may set the lower type to 1, without which no
    // feeder can make the table mixed.
    ReglesPli();
    ReglesTableMixte();
  }

  // 6.
  if (M(1) != 0 || M(2) != 0 || M(7) != 0) p.TSUtilisee = 1;

  // 7.
  if (m.OptionTypeDocM1 == 1) {
    if (M1AvecInferieur()) {
      PlacerMixte();
      MixteTI.setVisible(true);
      MixteOUI.setValue(false);
    } else {
      ReglesTiersA4();
      MixteOUI.setValue(false);
    }
    (p.TableInfMixte == 1 ? MixteOUI : MixteNON).setValue(true);
    // Cancels step 6: section 12 then runs in place of section 11, although M1 may be in use.
    p.TSUtilisee = 0;
  }

  // 8.
  if (p.OptionSansTS == 1) {
    p.TSUtilisee = 0;
    if (M1AvecInferieur()) {
      PlacerMixte();
      MixteTI.setVisible(true);
      if (nouveau) {
        MixteOUI.setValue(false);
        MixteNON.setValue(true);
      } else if (p.TableInfMixte == 1) {
        MixteOUI.setValue(true);
        MixteNON.setValue(false);
      }
    }
  }

  // 9. Reject of case or conveyor.
  if (p.OptionRejetCase != 0 && m.ModeC4 < 2) {
    if (M(1) == 0 && M(2) == 0 && M(7) == 0) {
      FrameRejetCaseConvoyeur.setTop(2300);
      FrameRejetCaseConvoyeur.setLeft(FrameRejetCaseConvoyeur.left() + 5000);
    }
    FrameRejetCaseConvoyeur.setVisible(true);
    (p.RejetCase != 0 ? OptionOuiRejetCase : OptionNonRejetCase).setValue(true);
  } else {
    p.RejetCase = 0;
    OptionNonRejetCase.setValue(true);
  }

  // 10. Sub-groups on the lower tables; the collecting table's are held
  // aside (2) while the selections run.
  bool sousGroupesTIMontres = false;
  if ((M(3) < 1 && M(4) < 1 && M(5) < 1 && M(6) < 1) || m.OptionSsGrpTI == 0 || m.ModeC4 > 1) {
    p.SsGrpTI = 0;
    // The value 2 means chosen but held aside. Step 11.1 turns it back into 1 once its own
    // selections are made.
    if (p.SsGrpTC == 1) p.SsGrpTC = 2;
    non_ssgrpTI.setValue(true);
  } else {
    F_sousgrpTI.setVisible(true);
    // Remembered for step 18, which selects the lower sub-groups for a large new job only if their
    // frame was shown here.
    sousGroupesTIMontres = true;
    if (p.SsGrpTC == 1) p.SsGrpTC = 2;
    (p.SsGrpTI != 0 ? oui_ssgrpTI : non_ssgrpTI).setValue(true);
    bool lecture = false;
    for (int n = 1; n <= 7; ++n) lecture = lecture || M(n) > 2;
    if (lecture) {
      Montrer({&FrameRjetSiSousGrpTC, &F_sousgrp}, true);
    } else {
      Non_ssgrp.setValue(true);
      // No feeder has a mode above 2, so neither the collecting sub-groups nor their reject can
      // apply, and both stored choices are dropped.
      p.SsGrpTC = 0;
      p.RejetSsGrpTC = 0;
    }
    (p.SsGrpTC != 0 ? oui_ssgrp : Non_ssgrp).setValue(true);
    (p.RejetSsGrpTC != 0 ? OptionOuiRejetSSGRPTC : OptionNonRejetSSGRPTC).setValue(true);
  }

  // 11. The upper table is fed.
  if (p.TSUtilisee == 1) {
    const bool opt36 = state::OptionMachine(36);
    // 11.1 Collecting-table sub-groups with reading.
    auto sansSousGroupesTI = [&] {
      p.SsGrpTI = 0;
      if (p.SsGrpTC == 1) p.SsGrpTC = 2;
      non_ssgrpTI.setValue(true);
    };
    if (!opt36 || m.PresenceC4 != 2) {
      if (m.ModeC4 >= 2) {
        sansSousGroupesTI();
      } else if ((LitOuLitEnSortie(1) && p.OptionSsGrpTCMarg[1] != 0) ||
                 (LitOuLitEnSortie(2) && p.OptionSsGrpTCMarg[2] != 0) ||
                 (M(7) == 3 && p.OptionSsGrpTCMarg[7] != 0)) {
        F_sousgrp.setVisible(true);
        ChoisirSsGrpTC();
      } else {
        p.SsGrpTC = 0;
        Non_ssgrp.setValue(true);
        EjectionDoc.setVisible(false);
      }
    } else if (m.ModeC4 == 2) {
      sansSousGroupesTI();
    } else {
      p.SsGrpTI = 0;
      non_ssgrpTI.setValue(true);
    }
    // Ends the holding aside begun in step 10. It stands after the calls that test for non-zero,
    // which see 2 and 1 alike.
    if (p.SsGrpTC == 2) p.SsGrpTC = 1;

    // 11.2 Brushless speed.
    OptionBruskRapide.setValue(true);
    // All three speeds must have been read as positive; one missing value leaves the speed frame
    // unshown and the fast option selected.
    if (vitesses.tiers > 0 && vitesses.z > 0 && vitesses.demi > 0) {
      if (pc.ValidationBrushless < 1 || m.ModeC4 >= 2) {
        mg.VitesseLenteMarg[0] = 0;
        OptionBruskRapide.setValue(true);
      } else {
        FrameSpeBrushless.setVisible(true);
        (mg.VitesseLenteMarg[0] == 1 ? OptionBrushLent : OptionBruskRapide).setValue(true);
      }
    }

    // 11.3 The stream feeder of station 5 with the third document type.
    if (K(5) == 6 && m.VarianteMachine == 1) {
      MixteOUI.setValue(false);
      if (EnService(5) && D(5) == 32 && (EnService(1) || EnService(2) || EnService(3) || EnService(4))) {
        MixteTI.setVisible(true);
        MixteOUI.setValue(true);
      }
    }

    // 11.4
    if ((O(3) & 1) && UnDesInferieurs() && s.OptionMixteTI == 1) MixteTI.setVisible(true);

    // 11.5
    if (p.OptionEjection == 1) ReglesEjectionEtC4();

    // 11.6 Tacking.
    if (s.OptionTaquage != 0) {
      Montrer({&TxtTaquage, &ValeurTaquage, &MoinsTaquage, &PlusTaquage}, true);
      Afficher(ValeurTaquage, p.Taquage);
    }

    // 11.7 Station 1 without an upper-table count.
    if (O(1) == 32) {
      Montrer({&TextNbrMaxTS, &ListNbrMaxTs, &TextTypeDocTS, &Image1, &Image2, &ImageDocTS, &FrameSpeBrushless}, false);
      pc.ValidationBrushless = 0;
    } else {
      Montrer({&TextNbrMaxTS, &ListNbrMaxTs, &TextTypeDocTS, &Image1, &Image2}, true);
    }

    // 11.8
    CompteEtOptionsEjection(compteTS);

    // 11.9 Upper-table document type.
    switch (p.TypeDocTables[1]) {
      case 0:
        ImageDocTS.setPicture(ImageRepertoire("A4.gif"));
        LimiteTS(pc.MaxDocTSA4);
        break;
      case 1:
      case 2:
        TypeAutre(ImageDocTS, p.TypeDocTables[1] == 1 ? "A5.gif" : "A43.gif");
        break;
      default:
        break;
    }
    TypeDocTs = p.TypeDocTables[1];

    // 11.10
    CompteTSEtMaximumC4(compteTS);

    // 11.11
    if (!nouveau) {
      if (p.TypeDocTables[1] < 0) p.TypeDocTables[1] = 0;
      // The stored mixed table is kept only if the machine option and a used lower feeder still
      // support it; otherwise it is cleared in the state too.
      if ((O(3) & 1) && UnDesInferieurs() && p.TableInfMixte == 1) {
        MixteOUI.setValue(true);
      } else {
        MixteOUI.setValue(false);
        p.TableInfMixte = 0;
      }
    }
  } else {
    // 12. No upper table.
    mg.VitesseLenteMarg[0] = 0;
    OptionBruskRapide.setValue(true);
    // The mixed frame survives without an upper table only where steps 5, 7 or 8 may have shown it
    // on purpose: variant 1, M1 with its own type, or M1 beside a lower feeder.
    if (!(m.VarianteMachine == 1 || m.OptionTypeDocM1 == 1) && !(p.OptionSansTS == 1 && M1AvecInferieur())) {
      MixteTI.setVisible(false);
      MixteOUI.setValue(false);
      p.TableInfMixte = 0;
    }
    if ((M(3) < 1 && M(4) < 1 && M(5) < 1 && M(6) < 1) || m.OptionSsGrpTI == 0 || m.ModeC4 > 1) DispositionCourte();
  }

  // 13.
  if (M(1) != 0 && m.OptionTypeDocM1 == 1) compteTS = FPC(1);

  // 14. Documents on the lower table.
  // Wide enough for any product of two 16-bit values.
  long compteTI;
  if (!nouveau) {
    compteTI = p.LimitesTables[2];
  } else if (UnDesInferieurs()) {
    // The lower table gathers what comes from the upper one plus its own feeders: 2 from above, 1
    // on M3 and 1 on M5 make 4.
    compteTI = FPC(3) + compteTS + FPC(4) + FPC(5) + FPC(6);
  } else {
    const auto& sg = mg.SousGroupeMarg;
    // Widened to long before multiplying, so the product is formed in long.
    auto nb = [&mg](int n) { return static_cast<long>(mg.NbFeuillesSsGrpMarg[ix(n)]); };
    // A feeder in sub-groups counts its sheets per cycle times the sheets of the sub-group. With 2
    // x 2 on M2, 3 x 1 on M1 and nothing on feeder 7, the result is 7.
    if (sg[1] == 1 && sg[2] == 1)
      compteTI = nb(2) * FPC(2) + nb(1) * FPC(1) + FPC(7);
    else if (sg[2] == 1)
      compteTI = nb(2) * FPC(2) + FPC(1) + FPC(7);
    else if (sg[1] == 1)
      compteTI = nb(1) * FPC(1) + FPC(2) + FPC(7);
    else
      compteTI = compteTS;
  }

  // 15.
  if (nouveau) {
    // Applied again, this time with the feeder rules on machines of any variant. An A5 type found
    // only here changes the picture and type in step 16, but not the mixed table, whose rule has
    // already run.
    ReglesPli();
    ReglesA5Inferieure(true, true, true);
  }

  // 16. Lower-table document type.
  if (p.TypeDocTables[2] == 0)
    ImageDocTI.setPicture(ImageRepertoire("A43.gif"));
  else if (p.TypeDocTables[2] == 1)
    TypeAutre(ImageDocTI, "A5.gif");
  TypeDocTi = p.TypeDocTables[2];

  // 17. Lower-table speed.
  if (p.OptionVitesseTI != "1" || m.ModeC4 == 2) {
    TypeDocTc = 0;
    Lect_Tab.setVisible(false);
    p.VitesseLenteTI = 0;
  } else {
    PosLect.setVisible(true);
    if (K(5) == 6 && M(5) > 2 && s.CodeConfigSsGrp == 33) oui_ssgrpTI.setValue(true);
    if (K(5) != 6 || M(5) < 1) {
      (p.VitesseLenteTI == 1 ? Gauche : Droite).setValue(true);
    } else {
      // When feeder 5 is of type 6 and in use, the slow speed is imposed: it is stored, selected,
      // and the other option is disabled.
      p.VitesseLenteTI = 1;
      Gauche.setValue(true);
      Droite.setEnabled(false);
    }
  }

  // 18. Lower and collecting counts.
  if (compteTI <= 26) {
    // Zero or less is shown as 1 in both boxes, whatever the stored collecting limit says.
    if (compteTI < 1) {
      ListnbrMaxTI.setText("1");
      ListNbrMaxTC.setText("1");
    } else {
      if (mg.SousGroupeMarg[2] == 1 || mg.SousGroupeMarg[1] == 1)
        ListnbrMaxTI.setText(ListNbrMaxTs.text());
      else
        Afficher(ListnbrMaxTI, compteTI);
      Afficher(ListNbrMaxTC, nouveau ? compteTI : static_cast<long>(p.LimitesTables[3]));
    }
  } else if (nouveau) {
    // Above 26 a new job does not get its full count on the lower table: 40 documents give 10 with
    // the sub-group option or 20 without, while the collecting table takes all 40.
    Afficher(ListnbrMaxTI, m.OptionSsGrpTI == 1 ? 10 : 20);
    if (m.OptionSsGrpTI == 1 && sousGroupesTIMontres) oui_ssgrpTI.setValue(true);
    Afficher(ListNbrMaxTC, compteTI);
  } else {
    Afficher(ListnbrMaxTI, p.LimitesTables[2]);
    Afficher(ListNbrMaxTC, p.LimitesTables[3]);
  }

  // 19. The C4 line.
  if (m.C4Inhibe == 0 && m.ModeC4 == 2) {
    ejectionsys = 1;
    // Placed after step 11.9 so that this limit replaces the one brought by the document type.
    LimiteTS(pc.NbMaxFeuilles);
  }

  // 20. Control of the reading pairs.
  ContM1M2Non.setValue(true);
  if (M(2) == 3 && M(1) == 3) {
    // The setting governs only whether the frame is seen; a stored choice is selected even while
    // it stays hidden.
    if (s.OptionContMarg != 0) ContM1M2.setVisible(true);
    if (p.ControleM1M2 == 1) ContM1M2Oui.setValue(true);
  }
  ContM2M4Non.setValue(true);
  if (M(4) == 3 && M(2) == 3) {
    if (s.OptionContMarg != 0) ContM2M4.setVisible(true);
    if (p.ControleM2M4 == 1) ContM2M4Oui.setValue(true);
  }
  if ((state::OptionMachine(36) && m.PresenceC4 == 2) || m.ModeC4 == 2) ContM1M2.setVisible(false);

  // 21.
  if (s.OptionTaquage != 0) MixteTI.setVisible(false);

  // 22.
  if (s.CodeConfigSsGrp == 24) {
    // Comes after DispositionCourte, which measures from this frame; moved earlier, it would shift
    // the frames placed beside it.
    F_sousgrp.setTop(2300);
    F_sousgrp.setLeft(F_sousgrp.left() + 1500);
    F_sousgrp.setVisible(true);
    ChoisirSsGrpTC();
  }

  // 23. No C4 sub-groups and no C4-table maximum.
  if (state::OptionMachine(37)) {
    NONSSGRPC4.setValue(true);
    // Has to follow step 11.5, which may have made these controls visible.
    Montrer({&SSGRPC4, &MaxDocTabC4, &TxtTabC4, &Image8, &Image7}, false);
  }

  // 24.
  if (O(1) == 32) {
    // Step 11.7 hides most of these only when the upper table is fed; this covers the other case
    // and adds TextCpM0.
    Montrer({&TextNbrMaxTS, &ListNbrMaxTs, &TextTypeDocTS, &TextCpM0, &Image1, &Image2, &ImageDocTS,
             &FrameSpeBrushless},
            false);
    // Steps 2 and 11.2 have already tested this value, so clearing it here no longer affects the
    // present load.
    pc.ValidationBrushless = 0;
  }

  // 25.
  startup::PeindreFondStandard(*this);
}

}  // namespace priorities
