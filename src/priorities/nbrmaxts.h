/*
 * Builds a form of counts and yes/no options and declares the rules that fill it. The controls are
 * created by the member initialisers and held as references, and Form_Load then runs the load
 * rules in a fixed order over them. Those rules read the shared state of the feeders, the machine
 * and the stored priorities, and also write to it, so a later rule depends on what an earlier one
 * left there. The form's own ejectionsys carries one more decision between them. The click and
 * mouse handlers are declared beside the load rules and belong to the same object.
 */
#pragma once
// The table limits of the job: how many documents gather on the upper,
// lower, collecting and C4 tables, and the options of those tables
// (ejection, insertion into the C4 envelope, separator sheet, sub-groups,
// mixed lower table, speeds, tacking, pair control, rejects).
#include "platform/control.h"

namespace priorities {

// Members are initialised in the order they are declared. A frame has to stand above the option
// buttons that take its address as parent; a button moved above its frame would use a reference
// that is not bound yet.
class NbrMaxTS : public platform::Form {
 public:
  NbrMaxTS();

  // Counts and document types.
  platform::Label& TextNbrMaxTS = add<platform::Label>("TextNbrMaxTS");
  // Upper-table count. When M1 or M2 works in sub-groups and the lower count is between 1 and 26,
  // the load copies this text into ListnbrMaxTI, so it has to be filled first.
  platform::TextBox& ListNbrMaxTs = add<platform::TextBox>("ListNbrMaxTs");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::Label& TextCpM0 = add<platform::Label>("TextCpM", 0);
  platform::Label& TextTypeDocTS = add<platform::Label>("TextTypeDocTS");
  platform::Image& ImageDocTS = add<platform::Image>("ImageDocTS");
  platform::Label& textgroupTs = add<platform::Label>("textgroupTs");
  // Group count, filled by ControlesGroupe. For a new job whose count is within the A4 limit, any
  // text here makes the C4 maximum three times this number: 6 gives 18.
  platform::TextBox& valTextGroupTS = add<platform::TextBox>("valTextGroupTS");
  platform::Image& Image10 = add<platform::Image>("Image10");
  platform::Image& Image9 = add<platform::Image>("Image9");
  platform::Label& TxtTaquage = add<platform::Label>("TxtTaquage");
  // Set to 0 at the start of the load; the stored value replaces it only when the upper table is
  // fed and the tacking option is on.
  platform::TextBox& ValeurTaquage = add<platform::TextBox>("ValeurTaquage");
  platform::Image& MoinsTaquage = add<platform::Image>("MoinsTaquage");
  platform::Image& PlusTaquage = add<platform::Image>("PlusTaquage");
  platform::Label& TxtNbrMaxTI = add<platform::Label>("TxtNbrMaxTI");
  platform::TextBox& ListnbrMaxTI = add<platform::TextBox>("ListnbrMaxTI");
  platform::Image& Image3 = add<platform::Image>("Image3");
  platform::Image& Image4 = add<platform::Image>("Image4");
  platform::Label& TextTypeDocTI = add<platform::Label>("TextTypeDocTI");
  platform::Image& ImageDocTI = add<platform::Image>("ImageDocTI");
  platform::Label& TxtNbrMaxTC = add<platform::Label>("TxtNbrMaxTC");
  platform::TextBox& ListNbrMaxTC = add<platform::TextBox>("ListNbrMaxTC");
  platform::Image& Image5 = add<platform::Image>("Image5");
  platform::Image& Image6 = add<platform::Image>("Image6");
  platform::Label& MaxDocTabC4 = add<platform::Label>("MaxDocTabC4");
  platform::TextBox& TxtTabC4 = add<platform::TextBox>("TxtTabC4");
  platform::Image& Image8 = add<platform::Image>("Image8");
  platform::Image& Image7 = add<platform::Image>("Image7");

  // Option frames.
  platform::Frame& MixteTI = add<platform::Frame>("MixteTI");
  platform::OptionButton& MixteOUI = add<platform::OptionButton>(&MixteTI, "MixteOUI");
  platform::OptionButton& MixteNON = add<platform::OptionButton>(&MixteTI, "MixteNON");
  platform::Frame& Lect_Tab = add<platform::Frame>("Lect_Tab");
  platform::OptionButton& OuiLect = add<platform::OptionButton>(&Lect_Tab, "OuiLect");
  platform::OptionButton& NonLect = add<platform::OptionButton>(&Lect_Tab, "NonLect");
  platform::Frame& PosLect = add<platform::Frame>("PosLect");
  platform::OptionButton& Droite = add<platform::OptionButton>(&PosLect, "Droite");
  platform::OptionButton& Gauche = add<platform::OptionButton>(&PosLect, "Gauche");
  platform::Frame& FrameSpeBrushless = add<platform::Frame>("FrameSpeBrushless");
  platform::OptionButton& OptionBrushLent = add<platform::OptionButton>(&FrameSpeBrushless, "OptionBrushLent");
  platform::OptionButton& OptionBruskRapide = add<platform::OptionButton>(&FrameSpeBrushless, "OptionBruskRapide");
  platform::Frame& F_sousgrp = add<platform::Frame>("F_sousgrp");
  platform::OptionButton& oui_ssgrp = add<platform::OptionButton>(&F_sousgrp, "oui_ssgrp");
  platform::OptionButton& Non_ssgrp = add<platform::OptionButton>(&F_sousgrp, "Non_ssgrp");
  platform::Frame& FrameInsertionOuiNon = add<platform::Frame>("FrameInsertionOuiNon");
  platform::OptionButton& OuiInsertionDansEnC4 =
      add<platform::OptionButton>(&FrameInsertionOuiNon, "OuiInsertionDansEnC4");
  platform::OptionButton& NonPasInsertionDansEnC4 =
      add<platform::OptionButton>(&FrameInsertionOuiNon, "NonPasInsertionDansEnC4");
  platform::Frame& EjectionDoc = add<platform::Frame>("EjectionDoc");
  platform::OptionButton& OuiEject = add<platform::OptionButton>(&EjectionDoc, "OuiEject");
  platform::OptionButton& NonEject = add<platform::OptionButton>(&EjectionDoc, "NonEject");
  // The one frame placed inside another: its parent is EjectionDoc, not the form.
  platform::Frame& FrameTraitementDefaut = add<platform::Frame>(&EjectionDoc, "FrameTraitementDefaut");
  platform::OptionButton& OptionEjectionDefaut =
      add<platform::OptionButton>(&FrameTraitementDefaut, "OptionEjectionDefaut");
  platform::OptionButton& OptionRejetDefaut = add<platform::OptionButton>(&FrameTraitementDefaut, "OptionRejetDefaut");
  platform::Frame& ContM1M2 = add<platform::Frame>("ContM1M2");
  platform::OptionButton& ContM1M2Oui = add<platform::OptionButton>(&ContM1M2, "ContM1M2Oui");
  platform::OptionButton& ContM1M2Non = add<platform::OptionButton>(&ContM1M2, "ContM1M2Non");
  platform::Frame& F_sousgrpTI = add<platform::Frame>("F_sousgrpTI");
  platform::OptionButton& oui_ssgrpTI = add<platform::OptionButton>(&F_sousgrpTI, "oui_ssgrpTI");
  platform::OptionButton& non_ssgrpTI = add<platform::OptionButton>(&F_sousgrpTI, "non_ssgrpTI");
  platform::Frame& FrameRejetCaseConvoyeur = add<platform::Frame>("FrameRejetCaseConvoyeur");
  platform::OptionButton& OptionOuiRejetCase = add<platform::OptionButton>(&FrameRejetCaseConvoyeur, "OptionOuiRejetCase");
  platform::OptionButton& OptionNonRejetCase = add<platform::OptionButton>(&FrameRejetCaseConvoyeur, "OptionNonRejetCase");
  platform::Frame& EjectSyst = add<platform::Frame>("EjectSyst");
  platform::OptionButton& OuiEjectSyst = add<platform::OptionButton>(&EjectSyst, "OuiEjectSyst");
  platform::OptionButton& NonEjectSyst = add<platform::OptionButton>(&EjectSyst, "NonEjectSyst");
  platform::Frame& ContM2M4 = add<platform::Frame>("ContM2M4");
  platform::OptionButton& ContM2M4Oui = add<platform::OptionButton>(&ContM2M4, "ContM2M4Oui");
  platform::OptionButton& ContM2M4Non = add<platform::OptionButton>(&ContM2M4, "ContM2M4Non");
  platform::Frame& SSGRPC4 = add<platform::Frame>("SSGRPC4");
  platform::OptionButton& OUISSGRPC4 = add<platform::OptionButton>(&SSGRPC4, "OUISSGRPC4");
  platform::OptionButton& NONSSGRPC4 = add<platform::OptionButton>(&SSGRPC4, "NONSSGRPC4");
  platform::Frame& FrameRjetSiSousGrpTC = add<platform::Frame>("FrameRjetSiSousGrpTC");
  platform::OptionButton& OptionOuiRejetSSGRPTC =
      add<platform::OptionButton>(&FrameRjetSiSousGrpTC, "OptionOuiRejetSSGRPTC");
  platform::OptionButton& OptionNonRejetSSGRPTC =
      add<platform::OptionButton>(&FrameRjetSiSousGrpTC, "OptionNonRejetSSGRPTC");
  platform::Frame& FeuilleInter = add<platform::Frame>("FeuilleInter");
  platform::OptionButton& Oui_sep = add<platform::OptionButton>(&FeuilleInter, "Oui_sep");
  platform::OptionButton& Non_sep = add<platform::OptionButton>(&FeuilleInter, "Non_sep");

  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& NbrMaxTSAnnuler = add<platform::CommandButton>("NbrMaxTSAnnuler");
  platform::CommandButton& NbrMaxTSAide = add<platform::CommandButton>("NbrMaxTSAide");

  // The screen's own values, public as they were: what Valider copies into
  // the tables' document types, the upper-table limit, and whether the
  // upper-table set is ejected.
  int TypeDocTs = 0;
  int TypeDocTi = 0;
  // The load writes this only where the lower-table speed is not offered, and then sets it to 0.
  int TypeDocTc = 0;
  int MaxAutoTs = 0;
  // Non-zero lets the upper table keep a count above the A4 limit instead of being cut down to it.
  // The load clears it first, then DispositionC4 and the C4 step near the end set it to 1.
  int ejectionsys = 0;
  void variablesPubliques(platform::Variables& v) override;

  // The upper-table count lives in six bits: no count or limit goes past it.
  static constexpr int kMaxCompteTS = 63;

 private:
  // Load rules (nbrmaxts_chargement.cpp).
  void Form_Load();
  // Needs TypeDocTables[2] decided beforehand, since it acts only when that is 1. It sets
  // TableInfMixte to 1 and never back to 0, so a caller wanting a fresh answer clears it first.
  void ReglesTableMixte();
  void ReglesTiersA4();
  // Each flag switches on one group of feeders, so the load can apply the groups at different
  // steps. The rule only ever sets the lower type to 1; a type already at 1 stays so when nothing
  // matches.
  void ReglesA5Inferieure(bool m3m4, bool m5m6, bool m1);
  void ReglesPli();
  // True when M1 and at least one of M3 to M6 are in service together.
  bool M1AvecInferieur() const;
  void PlacerMixte();
  void DispositionC4();
  void ControlesGroupe();
  void MaximumC4();
  void ChoisirSsGrpC4();
  void ChoisirSsGrpTC();
  void ReglesEjectionEtC4();
  // Hands the upper-table count back through compteTS, unpacked from the stored limit for an
  // existing job and added up from the feeders for a new one.
  void CompteEtOptionsEjection(int& compteTS);
  // Runs after ReglesEjectionEtC4 and CompteEtOptionsEjection: it relies on ejectionsys, on the
  // group count box and on the count they leave. It may also change the picture of the lower type.
  void CompteTSEtMaximumC4(int compteTS);
  void DispositionCourte();

  // Handlers (nbrmaxts.cpp).
  void Valider_Click();
  void Form_Activate();
  void Compter(platform::TextBox& boite, int pas, int limite);
  void ImageDocTS_MouseUp();
  void ImageDocTI_MouseUp();
  void RefusEjection();
  void OuiEject_Click();
  void NonEjectSyst_Click();
  void OuiEjectSyst_Click();
  void Non_ssgrp_Click();
  void NonEject_Click();

  // Written with the six-bit bound.
  void LimiteTS(int n);
  void AfficherTS(int n);
  // A document type's picture with the upper-table limit it brings: A4
  // documents take the A4 limit, the others the other limit and ejection.
  void TypeA4(platform::Image& image, const char* nom);
  void TypeAutre(platform::Image& image, const char* nom);

  bool activee_ = false;
};

NbrMaxTS& nbrMaxTS();

// The integer shown in a count box (its leading number; 0 when none),
// within the range of a 16-bit integer.
int LireCompte(const platform::TextBox& boite);

}  // namespace priorities
