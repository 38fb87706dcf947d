#pragma once
// The franking screen: whether the franking machine of the C5/C6 line and
// that of the C4 line are connected, the tariff type each applies, the
// weight bands and prices of the chosen types, and the empty-envelope
// weights. The job keeps the choice as two franking codes, decoded at the
// opening and encoded by a confirmed Valider.
#include <array>
#include <string>

#include "platform/control.h"

namespace franking {

class Affranchisseuse : public platform::Form {
 public:
  Affranchisseuse();

  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");

  // C5/C6 empty-envelope weight.
  platform::Label& TxtPoidsEnveloppe = add<platform::Label>(&TabControlPage, "TxtPoidsEnveloppe");
  platform::TextBox& PoidsEnvVide = add<platform::TextBox>(&TabControlPage, "PoidsEnvVide");
  platform::Label& Label1 = add<platform::Label>(&TabControlPage, "Label1");
  platform::Image& Image2 = add<platform::Image>(&TabControlPage, "Image2");
  platform::Image& Image1 = add<platform::Image>(&TabControlPage, "Image1");

  // C5/C6 connection and tariff types.
  platform::Frame& Frame2 = add<platform::Frame>(&TabControlPage, "Frame2");
  platform::OptionButton& OuiConnect = add<platform::OptionButton>(&Frame2, "OuiConnect");
  platform::OptionButton& NonConnect = add<platform::OptionButton>(&Frame2, "NonConnect");
  platform::Frame& Frame1 = add<platform::Frame>(&TabControlPage, "Frame1");
  std::array<platform::OptionButton*, 13> OptionAffr{};  // 1 to 12

  // C5/C6 rows: headers, ranges, prices (index 1 to 5).
  platform::Label& Label2 = add<platform::Label>(&TabControlPage, "Label2");
  platform::Label& Label3 = add<platform::Label>(&TabControlPage, "Label3");
  std::array<platform::Label*, 6> txtTarif{};
  std::array<platform::Label*, 6> Tarif{};

  // C4 empty-envelope weight.
  platform::Label& TxtPoidsEnvC4 = add<platform::Label>(&TabControlPage, "TxtPoidsEnvC4");
  platform::TextBox& PoidsEnvC4 = add<platform::TextBox>(&TabControlPage, "PoidsEnvC4");
  platform::Label& Label15 = add<platform::Label>(&TabControlPage, "Label15");
  platform::Image& Image4 = add<platform::Image>(&TabControlPage, "Image4");
  platform::Image& Image3 = add<platform::Image>(&TabControlPage, "Image3");

  // C4 connection and tariff types.
  platform::Frame& connexionaffrC4 = add<platform::Frame>(&TabControlPage, "connexionaffrC4");
  platform::OptionButton& OuiAffrC4 = add<platform::OptionButton>(&connexionaffrC4, "OuiAffrC4");
  platform::OptionButton& NonAffrC4 = add<platform::OptionButton>(&connexionaffrC4, "NonAffrC4");
  platform::Frame& TypeAffrC4 = add<platform::Frame>(&TabControlPage, "TypeAffrC4");
  platform::OptionButton& lettreC4 = add<platform::OptionButton>(&TypeAffrC4, "lettreC4");
  platform::OptionButton& ecoplic4 = add<platform::OptionButton>(&TypeAffrC4, "ecoplic4");
  platform::OptionButton& EcopliNbreC4 = add<platform::OptionButton>(&TypeAffrC4, "EcopliNbreC4");

  // C4 rows.
  platform::Label& Label5 = add<platform::Label>(&TabControlPage, "Label5");
  platform::Label& Label4 = add<platform::Label>(&TabControlPage, "Label4");
  std::array<platform::Label*, 6> txttarifC4{};
  std::array<platform::Label*, 6> tarifC4{};

  platform::CommandButton& DefDevValider = add<platform::CommandButton>(&TabControlPage, "DefDevValider");
  platform::CommandButton& DefDevAnnuler = add<platform::CommandButton>(&TabControlPage, "DefDevAnnuler");
  platform::CommandButton& DefDevAide = add<platform::CommandButton>(&TabControlPage, "DefDevAide");

 private:
  void Disposer();
  void Form_Load();
  void DecoderCodeAffr();
  void DecoderCodeAffrC4();
  void OptionAffr_Click(int i);
  void OuiConnect_Click();
  void NonConnect_Click();
  void TypeC4_Click(int type);
  void OuiAffrC4_Click();
  void NonAffrC4_Click();
  void Valider_Click();

  // Tariff tables and rates (affranchisseuse_tarifs.cpp).
  void OffrirTypes();
  void LargeurEtendue();
  void DeuxSections();
  void SectionC4Seule();
  void Retrecir();
  void LignesPli(int indexOption);
  void LignesC4();
  void MontrerLignesPli(bool montrer);
  void MontrerLignesC4(bool montrer);
  void DimensionnerPage();

  // Empty-envelope weights (affranchisseuse_poids.cpp).
  static bool SaisieC5C6();
  void PoidsParDefaut();
  void RemplirPoids();
  bool ControlerPoids(platform::TextBox& boite, double limite, const std::string& message, double& valeur);
};

Affranchisseuse& affranchisseuse();

// Caption of tariff option i (1 to 12): the product of the type it gives.
std::string LibelleOptionAffr(int i);

// The price text of a rate: the rate as the system writes a number (a leading
// blank when not negative, a point), at least two decimals, then a blank and
// the unit trimmed.
std::string FormaterPrix(float prix, const std::string& unite);

// The question of a confirmed Valider, from the tariff types, the product
// names, the machine configuration and the language.
std::string TexteQuestionAffr(const std::string& nomC5C6, const std::string& nomC4);

}  // namespace franking
