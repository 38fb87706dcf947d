/*
 * Presents the settings of one feeder as a window of controls and holds the handlers behind them.
 * Form_Load reads the settings kept under the current nummarg and presets the controls from them.
 * Since presetting a control runs its handler, the load and the operator go through the same code
 * and write to the same shared state::marges(). The load steps depend on their order, because
 * later ones hide, show or reselect what earlier ones have set.
 */
#pragma once
// The feeder definition screens: the full screen `defmarg` and its reduced
// variant `defMID_TIER`. Both edit the feeder nummarg straight in the feeder
// section of the job as the operator clicks, take a snapshot of it when they
// load and give it back on Annuler. They share one class: the reduced screen
// lacks some controls (null here) and leaves out every step that touches
// them, and differs in a few rules of its own (complet() is false).
#include <optional>
#include <string>

#include "platform/control.h"

namespace jobs {

// Code shared by both variants must test a pointer member before using it, or return early when
// complet_ is false as ChargerLegendes does; the reference members exist in both. Members are
// built in declaration order, so a frame has to be declared above the controls that name it as
// their parent.
class EcranMarg : public platform::Form {
 protected:
  // Protected, so that a screen is made through a derived class, which fixes the variant for the
  // whole life of the object.
  EcranMarg(std::string nom, bool complet);

 private:
  // Has to stay above the controls: their default initialisers run in declaration order and
  // duComplet reads this flag while they are built. Declared lower, it would be read before it has
  // a value.
  const bool complet_;
  // A control that only the full screen has.
  template <class T, class... Args>
  T* duComplet(platform::Control* parent, std::string nom, Args&&... args) {
    // When the flag is false nothing is created and the parent is not looked at, which is why a
    // null frame such as FrameImpEncart can be passed for its own children.
    return complet_ ? &add<T>(parent, std::move(nom), std::forward<Args>(args)...) : nullptr;
  }

 public:
  bool complet() const { return complet_; }

  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");

  // Paper.
  platform::Frame& Frame2 = add<platform::Frame>(&TabControlPage, "Frame2");
  // Chosen on load when the stored length and height are both 0; a single non-zero one is enough
  // to select PapierSpecial instead.
  platform::OptionButton& PapierStandard = add<platform::OptionButton>(&Frame2, "PapierStandard");
  platform::OptionButton& PapierSpecial = add<platform::OptionButton>(&Frame2, "PapierSpecial");
  platform::Frame& TypeA3 = add<platform::Frame>(&Frame2, "TypeA3");
  // Yes stands for bit 0x10 of FormatMarg being clear, so a stored 0 loads as yes and 0x10 loads
  // as no.
  platform::OptionButton& OuiTypeA3 = add<platform::OptionButton>(&TypeA3, "OuiTypeA3");
  platform::OptionButton& NonTypeA3 = add<platform::OptionButton>(&TypeA3, "NonTypeA3");
  platform::Label& TextCpM = add<platform::Label>(&Frame2, "TextCpM", 0);
  platform::Image& ImageDoc = add<platform::Image>(&Frame2, "ImageDoc");
  platform::Image& DocLH = add<platform::Image>(&Frame2, "DocLH");
  platform::Label& SpecialLong = add<platform::Label>(&Frame2, "SpecialLong");
  platform::TextBox& Longueur = add<platform::TextBox>(&Frame2, "Longueur");
  platform::Label& cM0 = add<platform::Label>(&Frame2, "cM0");
  // Works in tenths of a centimetre, while the text box beside it is filled in centimetres: a
  // length of 29.7 puts the bar at 297. The bar's own min and max are the limits for a stored
  // size.
  platform::ScrollBar& LAsSpec = add<platform::ScrollBar>(&Frame2, "LAsSpec", true);
  platform::Label& SpecialHaut = add<platform::Label>(&Frame2, "SpecialHaut");
  platform::TextBox& Haut = add<platform::TextBox>(&Frame2, "Haut");
  platform::Label& Cm1 = add<platform::Label>(&Frame2, "Cm1");
  platform::ScrollBar& HAsSpec = add<platform::ScrollBar>(&Frame2, "HAsSpec", true);
  platform::Label& Label1 = add<platform::Label>(&Frame2, "Label1");
  platform::Image& Image5 = add<platform::Image>(&Frame2, "Image5");
  // Weight per square metre, shown as 80 when the stored weight is 0. The load derives CalPdsDoc
  // from this text and the sheet area, so this field has to be filled first.
  platform::TextBox& PoidsPapier = add<platform::TextBox>(&Frame2, "PoidsPapier");
  platform::Image& Image6 = add<platform::Image>(&Frame2, "Image6");
  platform::TextBox& CalPdsDoc = add<platform::TextBox>(&Frame2, "CalPdsDoc");

  // Feeding mode.
  platform::Frame& Frame1 = add<platform::Frame>(&TabControlPage, "Frame1");
  // The stored ModeMarg picks among these choices on load: 1 gives mono, multi or SousGrpMarg, 2
  // AppelSelec, 3 Lecture, 4 SemiAuto and 5 LectureSortie. On a feeder of kind 5, single-sheet
  // mode 1 and mode 3 select a choice in FrameImpEncart instead.
  platform::OptionButton& mono = add<platform::OptionButton>(&Frame1, "mono");
  platform::OptionButton& multi = add<platform::OptionButton>(&Frame1, "multi");
  platform::OptionButton& AppelSelec = add<platform::OptionButton>(&Frame1, "AppelSelec");
  platform::OptionButton& Lecture = add<platform::OptionButton>(&Frame1, "Lecture");
  platform::OptionButton* LectureSortie = duComplet<platform::OptionButton>(&Frame1, "LectureSortie");
  platform::OptionButton& SemiAuto = add<platform::OptionButton>(&Frame1, "SemiAuto");
  platform::OptionButton* SousGrpMarg = duComplet<platform::OptionButton>(&Frame1, "SousGrpMarg");
  platform::Label& TxtMultiF = add<platform::Label>(&Frame1, "TxtMultiF");
  platform::Label& TextAppel = add<platform::Label>(&Frame1, "TextAppel");
  platform::Label& ComParGrp = add<platform::Label>(&Frame1, "ComParGrp");
  platform::Image& Image1 = add<platform::Image>(&Frame1, "Image1");
  platform::TextBox& Multifeul = add<platform::TextBox>(&Frame1, "Multifeul");
  platform::Image& Image2 = add<platform::Image>(&Frame1, "Image2");
  platform::Image& Image3 = add<platform::Image>(&Frame1, "Image3");
  // The load can put the word BAC here as well as a number, for the stored code 9999, so code that
  // reads the field must expect text that does not convert.
  platform::TextBox& CodeAppel = add<platform::TextBox>(&Frame1, "CodeAppel");
  platform::Image& Image4 = add<platform::Image>(&Frame1, "Image4");
  platform::Image& Image10 = add<platform::Image>(&Frame1, "Image10");
  platform::TextBox& TxtParGrp = add<platform::TextBox>(&Frame1, "TxtParGrp");
  platform::Image& Image9 = add<platform::Image>(&Frame1, "Image9");
  platform::Label& ComNbFeuille = add<platform::Label>(&Frame1, "ComNbFeuille");
  platform::Image& Image8 = add<platform::Image>(&Frame1, "Image8");
  platform::TextBox& TxtNbFeuille = add<platform::TextBox>(&Frame1, "TxtNbFeuille");
  platform::Image& Image7 = add<platform::Image>(&Frame1, "Image7");
  platform::CommandButton& BoutonDefCB = add<platform::CommandButton>(&Frame1, "BoutonDefCB");
  platform::CheckBox* Check_Reconnaissance_bac = duComplet<platform::CheckBox>(&Frame1, "Check_Reconnaissance_bac");
  platform::CheckBox& CheckBoxMultiMemeDoc = add<platform::CheckBox>(&Frame1, "CheckBoxMultiMemeDoc");

  // Insert printing, in the mode group's place.
  platform::Frame* FrameImpEncart = duComplet<platform::Frame>(&TabControlPage, "FrameImpEncart");
  platform::OptionButton* OptionMonoImpsanslecture =
      duComplet<platform::OptionButton>(FrameImpEncart, "OptionMonoImpsanslecture");
  platform::OptionButton* OptionMonoImpAveclecture =
      duComplet<platform::OptionButton>(FrameImpEncart, "OptionMonoImpAveclecture");
  platform::CheckBox* Check_AvecImpression = duComplet<platform::CheckBox>(FrameImpEncart, "Check_AvecImpression");

  // Document type.
  platform::Frame& Frametypedoc = add<platform::Frame>(&TabControlPage, "Frametypedoc");
  platform::OptionButton& Optiona413 = add<platform::OptionButton>(&Frametypedoc, "Optiona413");
  platform::OptionButton& OptionA5 = add<platform::OptionButton>(&Frametypedoc, "OptionA5");
  platform::OptionButton& Optiona414 = add<platform::OptionButton>(&Frametypedoc, "Optiona414");

  // Double detection, its detector, the stop on a double, the cutter.
  platform::Frame* Frame4 = duComplet<platform::Frame>(&TabControlPage, "Frame4");
  platform::OptionButton* OuiDouble = duComplet<platform::OptionButton>(Frame4, "OuiDouble");
  platform::OptionButton* NonDouble = duComplet<platform::OptionButton>(Frame4, "NonDouble");
  platform::Frame* FrameTypedouble = duComplet<platform::Frame>(&TabControlPage, "FrameTypedouble");
  platform::OptionButton* OptionTypeDoubleNormal =
      duComplet<platform::OptionButton>(FrameTypedouble, "OptionTypeDoubleNormal");
  platform::OptionButton* OptionTypeDoubleUltrason =
      duComplet<platform::OptionButton>(FrameTypedouble, "OptionTypeDoubleUltrason");
  platform::Frame* Frame5 = duComplet<platform::Frame>(&TabControlPage, "Frame5");
  platform::OptionButton* arretMDO = duComplet<platform::OptionButton>(Frame5, "arretMDO");
  platform::OptionButton* arretMDN = duComplet<platform::OptionButton>(Frame5, "arretMDN");
  platform::Frame* Massicot = duComplet<platform::Frame>(&TabControlPage, "Massicot");
  // This pair also answers questions other than the cutter's: Form_Load changes the captions for
  // the fibre check and for the stream feeder of station 5. MassicotMarg keeps the answer in each
  // case, 1 meaning OuiMassicot.
  platform::OptionButton* OuiMassicot = duComplet<platform::OptionButton>(Massicot, "OuiMassicot");
  platform::OptionButton* NonMassicot = duComplet<platform::OptionButton>(Massicot, "NonMassicot");

  // Speeds.
  platform::Frame& FrameSpeBrushless = add<platform::Frame>(&TabControlPage, "FrameSpeBrushless");
  platform::OptionButton& OptionBrushLent = add<platform::OptionButton>(&FrameSpeBrushless, "OptionBrushLent");
  platform::OptionButton& OptionBruskRapide = add<platform::OptionButton>(&FrameSpeBrushless, "OptionBruskRapide");
  platform::Frame* ChoixVitesseMargeur = duComplet<platform::Frame>(&TabControlPage, "ChoixVitesseMargeur");
  platform::OptionButton* VitesseMarg1 = duComplet<platform::OptionButton>(ChoixVitesseMargeur, "VitesseMarg1");
  platform::OptionButton* VitesseMarg2 = duComplet<platform::OptionButton>(ChoixVitesseMargeur, "VitesseMarg2");
  platform::OptionButton* VitesseMarg3 = duComplet<platform::OptionButton>(ChoixVitesseMargeur, "VitesseMarg3");
  platform::CheckBox* CheckBoxBoost = duComplet<platform::CheckBox>(ChoixVitesseMargeur, "CheckBoxBoost");

  platform::CommandButton& tempo = add<platform::CommandButton>(&TabControlPage, "tempo");
  platform::Frame& Frame3 = add<platform::Frame>(&TabControlPage, "Frame3");
  platform::CommandButton& ValiderBouton = add<platform::CommandButton>(&Frame3, "ValiderBouton");
  platform::CommandButton& AnnulerBouton = add<platform::CommandButton>(&Frame3, "AnnulerBouton");
  platform::CommandButton& AideBouton = add<platform::CommandButton>(&Frame3, "AideBouton");

  // On the window itself, above the tab page.
  platform::Label& Num_marg = add<platform::Label>("Num_marg");

  // 1 = the next click event of the tray-recognition box is to be ignored.
  int PasCheck_Reconnaissance_bac = 0;
  void variablesPubliques(platform::Variables& v) override;

 private:
  void Disposer();
  void Relier();

  // Load.
  void Form_Load();
  void ChargerImages();
  void ChargerLegendes();
  void ChargerModeStocke(int n, int genre);
  void ChargerPapier(int n);
  // For the full screen alone, as it uses Check_Reconnaissance_bac without testing it for null. It
  // comes after ChargerModeStocke, whose handlers may show choices that have to be hidden again on
  // a feeder without the matching reader.
  void ChargerLecteurs(int n);
  void ChargerSansModes(int n, int genre, int equipement);
  void ChargerTypeDoc(int n);
  void ChargerVitesses(int n);

  // Valider and Annuler.
  void ValiderBouton_Click();
  // The snapshot is taken at step 17 of the load, after the stored mode and paper have been
  // applied. Corrections made before that point, such as a size brought back within its bar's
  // range, are therefore part of it, while changes made by later steps are not.
  void AnnulerBouton_Click();

  // Feeding modes (the shared steps, then the choices).
  void GroupesUsuels(bool detection = true);
  void MasquerSousGroupes();
  void MontrerSousGroupes(bool v);
  bool EtapeReconnaissanceBac();
  void DefautsResume(bool avecDouble);
  void MasquerComptes();
  void mono_Click();
  void multi_Click();
  void Multifeul_Change();
  void SousGrpMarg_Click();
  void SemiAuto_Click();
  void OptionMonoImpsanslecture_Click();
  void AppelSelec_Click();
  void LibelleAppel();
  void CodeAppel_Change();
  void Check_Reconnaissance_bac_Click();
  void SansSousGroupes();
  void ModeLecture(int mode, bool avecDouble);
  void Lecture_Click();
  void Lecture_Pointeur();
  void LectureSortie_Choix(bool clic);
  void OptionMonoImpAveclecture_Pointeur();
  void BoutonDefCB_Click();

  // Paper, format and weight.
  std::optional<double> Surface() const;
  void PoidsDocument();
  void AfficherFormat(int code);
  void PapierStandard_Click();
  void PapierSpecial_Click();
  std::string LibelleSpecial() const;
  // Also called directly by ChargerPapier when the bar already stands at the limit that an
  // out-of-range length is reduced to, so it must not assume that the bar has just moved.
  void LAsSpec_Change();
  void HAsSpec_Change();
  void ImageDoc_Relache();
  void OuiTypeA3_Click();
  void NonTypeA3_Click();
  void TypeDoc_Click(int bouton);
  void FlechePoids(int pas);
  void PoidsPapier_Change();
  void CalPdsDoc_Change();

  // Counts, detection, cutter, tempo.
  int MaxMulti() const;
  void PasChamp(platform::TextBox& champ, int pas, int bas, int haut);
  void PasCodeAppel(bool monter);
  void LibelleSousGroupes();
  void TxtParGrp_Change();
  void TxtNbFeuille_Change();
  void OuiDouble_Click();
  void NonDouble_Click();
  void tempo_Click();

  // Which weight box the operator typed into last: 0 none, 1 document
  // weight, 2 paper weight.
  int SaisiePoids_ = 0;
};

// Adds no controls or handlers of its own. A difference between the two screens belongs in
// EcranMarg, decided by complet_ or by a null pointer.
class Defmarg : public EcranMarg {
 public:
  Defmarg();
};

class DefMID_TIER : public EcranMarg {
 public:
  DefMID_TIER();
};

// The screens, loaded afresh for each showing.
Defmarg& defmarg();
DefMID_TIER& defMID_TIER();

}  // namespace jobs
