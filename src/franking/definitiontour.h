#pragma once
// The tower feeder standing on M1 or M2: which of its six stations take part
// (not selected, selected, linked), each selected station's document weight,
// the shortest document, the conveyor speed and the air pump; and how the
// feeder under it feeds (mono sheet, multi sheets, selective call with one
// code or a code per station), with the feeder's settings put back by
// Annuler.
#include <array>

#include "platform/control.h"

namespace franking {

class DefinitionTour : public platform::Form {
 public:
  DefinitionTour();

  // Feeding mode.
  platform::Frame& Frame1 = add<platform::Frame>("Frame1");
  platform::OptionButton& mono = add<platform::OptionButton>(&Frame1, "mono");
  platform::OptionButton& multi = add<platform::OptionButton>(&Frame1, "multi");
  platform::OptionButton& AppelSelec = add<platform::OptionButton>(&Frame1, "AppelSelec");
  platform::Label& TxtMultiF = add<platform::Label>(&Frame1, "TxtMultiF");
  platform::TextBox& Multifeul = add<platform::TextBox>(&Frame1, "Multifeul");
  platform::Image& Image1 = add<platform::Image>(&Frame1, "Image1");
  platform::Image& Image2 = add<platform::Image>(&Frame1, "Image2");
  platform::Label& TextAppel = add<platform::Label>(&Frame1, "TextAppel");
  platform::TextBox& CodeAppel = add<platform::TextBox>(&Frame1, "CodeAppel");
  platform::Image& Image3 = add<platform::Image>(&Frame1, "Image3");
  platform::Image& Image4 = add<platform::Image>(&Frame1, "Image4");
  platform::Label& txtappel = add<platform::Label>("txtappel");

  // Length, conveyor, air pump.
  platform::Label& TxtLong = add<platform::Label>("TxtLong");
  platform::ScrollBar& Asc_LgDoc = add<platform::ScrollBar>("Asc_LgDoc", true);
  platform::TextBox& Aff_LgDoc = add<platform::TextBox>("Aff_LgDoc");
  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::ScrollBar& Asc_VitConv = add<platform::ScrollBar>("Asc_VitConv", true);
  platform::TextBox& Aff_vitConv = add<platform::TextBox>("Aff_vitConv");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::ScrollBar& Asc_PompeAir = add<platform::ScrollBar>("Asc_PompeAir", true);
  platform::TextBox& Aff_PompeAir = add<platform::TextBox>("Aff_PompeAir");

  platform::Frame& Frame3 = add<platform::Frame>("Frame3");
  platform::CommandButton& ValiderBouton = add<platform::CommandButton>(&Frame3, "ValiderBouton");
  platform::CommandButton& AnnulerBouton = add<platform::CommandButton>(&Frame3, "AnnulerBouton");

  // The stations, index 1 to 6: state, weight, and call code.
  struct Poste {
    platform::Frame* FramePoste = nullptr;
    platform::OptionButton* Pnon = nullptr;
    platform::OptionButton* PSel = nullptr;
    platform::OptionButton* PLie = nullptr;
    platform::Frame* FramePoids = nullptr;
    platform::ScrollBar* asc_poids = nullptr;
    platform::TextBox* Aff_Poids = nullptr;
    platform::Label* LabelAppel = nullptr;
    platform::TextBox* TexteAppel = nullptr;
    platform::Image* Moins = nullptr;
    platform::Image* Plus = nullptr;
  };
  std::array<Poste, 7> postes{};

 private:
  void Disposer();
  void Form_Load();
  void Valider_Click();
  void Annuler_Click();
  void ChoisirEtatPoste(int k, bool selectionne);
  void TexteVersBarre(platform::TextBox& boite, platform::ScrollBar& barre);

  // Feeding mode (definitiontour_mode.cpp).
  void Mono_Click();
  void Multi_Click();
  void AppelSelec_Click();
  void EffacerAppelsPostes();
  void MontrerAppelsPostes(bool montrer);
  void RemplirCodeAppel();
  void AfficherMode();
  void SansAppel();
  void ValiderMode();
  void MemoriserReglagesTour();
  void RestaurerReglagesTour();
  int nbPostesVisibles_ = 0;
};

DefinitionTour& definitionTour();

// The station codes' steps: 0, then the powers of two up to 128.
int CodePostePlus(int code);
int CodePosteMoins(int code);

}  // namespace franking
