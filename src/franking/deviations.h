#pragma once
// The weight deviations: DefDeviation sets the weight (and, with deviation by
// code, the code) of each of the machine's one or two deviation outlets with
// the C5/C6 empty-envelope weight; DefDeviationC4 the C4 envelope's weight
// and its one deviation; Sens_deviation asks whether the heavier or the
// lighter pieces are deviated.
#include <string>
#include <vector>

#include "platform/control.h"

namespace franking {

// One row of a deviation screen: its labels, its value box and its minus and
// plus pictures.
struct LigneDeviation {
  std::vector<platform::Label*> legendes;
  platform::TextBox* boite = nullptr;
  platform::Image* moins = nullptr;
  platform::Image* plus = nullptr;
  void montrer(bool v) const;
};

// What the two deviation screens share: the empty-envelope row, the first
// deviation's weight and code rows, Valider and Annuler.
class EcranDeviation : public platform::Form {
 public:
  platform::Label& TxtPoidsEnveloppe = add<platform::Label>("TxtPoidsEnveloppe");
  platform::TextBox& PoidsEnvVide = add<platform::TextBox>("PoidsEnvVide");
  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::Label& TextDev1 = add<platform::Label>("TextDev1");
  platform::Label& TextPoidsDev1 = add<platform::Label>("TextPoidsDev1");
  platform::Label& txtgrammeDev1 = add<platform::Label>("txtgrammeDev1");
  platform::TextBox& PoidsDev1 = add<platform::TextBox>("PoidsDev1");
  platform::Image& Image4 = add<platform::Image>("Image4");
  platform::Image& Image3 = add<platform::Image>("Image3");
  platform::Label& textCodeDev1 = add<platform::Label>("textCodeDev1");
  platform::TextBox& ListCodeDev1 = add<platform::TextBox>("ListCodeDev1");
  platform::Image& Image5 = add<platform::Image>("Image5");
  platform::Image& Image6 = add<platform::Image>("Image6");
  platform::CommandButton& DefDevValider = add<platform::CommandButton>("DefDevValider");
  platform::CommandButton& DefDevAnnuler = add<platform::CommandButton>("DefDevAnnuler");

 protected:
  EcranDeviation(const std::string& nom, double largeur, double hauteur);
  // After the screen has placed its controls: labels without background,
  // deviation rows hidden until the opening shows them.
  void Terminer(std::initializer_list<const LigneDeviation*> lignes);
  // The opening's common steps: pictures and background, the deviation-code
  // scan over feeders 1 to `dernierMargeur`, the common captions, the weight.
  void Ouvrir(std::initializer_list<const LigneDeviation*> lignes, int dernierMargeur, float poids);
  void PlacerBoutons(std::initializer_list<platform::CommandButton*> boutons, double hauteur, double haut);
  // Valider's check of the envelope weight (its message naming `francais`
  // and `anglais`); false when it is refused.
  bool ControlerEnveloppe(double limite, const std::string& francais, const std::string& anglais, double& poids);
  LigneDeviation enveloppe_{{}, &PoidsEnvVide, &Image2, &Image1};
  LigneDeviation poids1_{{&TextDev1, &TextPoidsDev1, &txtgrammeDev1}, &PoidsDev1, &Image4, &Image3};
  LigneDeviation code1_{{&textCodeDev1}, &ListCodeDev1, &Image5, &Image6};
};

class DefDeviation : public EcranDeviation {
 public:
  DefDeviation();

  platform::Label& TextDev2 = add<platform::Label>("TextDev2");
  platform::Label& TextPoidsDev2 = add<platform::Label>("TextPoidsDev2");
  platform::Label& txtgrammedev2 = add<platform::Label>("txtgrammedev2");
  platform::TextBox& PoidsDev2 = add<platform::TextBox>("PoidsDev2");
  platform::Image& Image8 = add<platform::Image>("Image8");
  platform::Image& Image7 = add<platform::Image>("Image7");
  platform::Label& textCodeDev2 = add<platform::Label>("textCodeDev2");
  platform::TextBox& ListCodeDev2 = add<platform::TextBox>("ListCodeDev2");
  platform::Image& Image10 = add<platform::Image>("Image10");
  platform::Image& Image9 = add<platform::Image>("Image9");
  platform::CommandButton& DefDevAide = add<platform::CommandButton>("DefDevAide");

 private:
  void Form_Load();
  void Valider_Click();
  LigneDeviation poids2_{{&TextDev2, &TextPoidsDev2, &txtgrammedev2}, &PoidsDev2, &Image8, &Image7};
  LigneDeviation code2_{{&textCodeDev2}, &ListCodeDev2, &Image10, &Image9};
};

class DefDeviationC4 : public EcranDeviation {
 public:
  DefDeviationC4();

 private:
  void Form_Load();
  void Valider_Click();
};

class Sens_deviation : public platform::Form {
 public:
  Sens_deviation();

  platform::Frame& SensDev = add<platform::Frame>("SensDev");
  platform::OptionButton& DevSup = add<platform::OptionButton>(&SensDev, "DevSup");
  platform::OptionButton& DevInf = add<platform::OptionButton>(&SensDev, "DevInf");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

 private:
  void Form_Load();
};

DefDeviation& defDeviation();
DefDeviationC4& defDeviationC4();
Sens_deviation& sensDeviation();

// Sets DevParCode to 1 when the code of a reading feeder among 1 to
// `dernierMargeur` holds a deviation position ("DV" at the start of one of
// its tokens); leaves it as it is otherwise.
void ChercherDeviationParCode(int dernierMargeur);

}  // namespace franking
