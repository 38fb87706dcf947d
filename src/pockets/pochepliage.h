/*
 * Holds the whole pocket screen as one form: its controls are members, and its handlers share the
 * working values below as well as the global pocket state reached through P(). The load comes
 * first, because it opens the port, puts the cards in a known state and derives both start
 * positions from P().TabPli. The initialisation then adds the stored offsets to those positions
 * and sends the resulting set points to the card at address 6. Replies take the opposite path,
 * into state flags that a waiting handler polls. Because so much lives in P(), a change made in
 * one handler is seen by the others.
 */
#pragma once
// The folding-pocket screen: it opens the card port and brings the
// controller cards into a known state, lets the operator choose the job's
// fold, initialises, homes, positions, fine-adjusts and test-runs the two
// folding pockets, jogs the feeders M1, M2 and M7, and hides a service panel
// that rewrites poche.dat.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "pockets/port_cartes.h"

namespace pockets {

class PochePliage : public platform::Form {
 public:
  PochePliage();

  // The pocket values, top then bottom.
  platform::Label& TxtPh = add<platform::Label>("TxtPh");
  platform::TextBox& VPh = add<platform::TextBox>("VPh");
  platform::CommandButton& MoinsPH = add<platform::CommandButton>("MoinsPH");
  platform::CommandButton& PlusPH = add<platform::CommandButton>("PlusPH");
  platform::CommandButton& RegFinPH = add<platform::CommandButton>("RegFinPH");
  platform::Label& Pb = add<platform::Label>("Pb");
  platform::TextBox& VPb = add<platform::TextBox>("VPb");
  platform::CommandButton& MoinsPB = add<platform::CommandButton>("MoinsPB");
  platform::CommandButton& PlusPB = add<platform::CommandButton>("PlusPB");
  platform::CommandButton& RegFinPB = add<platform::CommandButton>("RegFinPB");

  // The fold.
  platform::Frame& Typepliage = add<platform::Frame>("Typepliage");
  platform::OptionButton& PapierStandard = add<platform::OptionButton>(&Typepliage, "PapierStandard");
  platform::OptionButton& PapierSpecial = add<platform::OptionButton>(&Typepliage, "PapierSpecial");
  platform::Image& ImageEnv = add<platform::Image>(&Typepliage, "ImageEnv");
  platform::Image& typeplidoc = add<platform::Image>(&Typepliage, "typeplidoc");
  platform::Image& TypepliDocDemi = add<platform::Image>(&Typepliage, "TypepliDocDemi");
  platform::Label& PocheHaut = add<platform::Label>(&Typepliage, "PocheHaut");
  platform::TextBox& Longueur = add<platform::TextBox>(&Typepliage, "Longueur");
  platform::Label& cM0 = add<platform::Label>(&Typepliage, "cM0");
  platform::Label& PocheBas = add<platform::Label>(&Typepliage, "PocheBas");
  platform::TextBox& Haut = add<platform::TextBox>(&Typepliage, "Haut");
  platform::Label& Cm1 = add<platform::Label>(&Typepliage, "Cm1");
  platform::PictureBox& PH = add<platform::PictureBox>(&Typepliage, "PH");
  platform::Line& PliHautFeu = add<platform::Line>(&PH, "PliHautFeu");
  platform::Line& PliBasFeu = add<platform::Line>(&PH, "PliBasFeu");
  platform::ScrollBar& LAsSpec = add<platform::ScrollBar>(&Typepliage, "LAsSpec", false);
  platform::ScrollBar& HAsSpec = add<platform::ScrollBar>(&Typepliage, "HAsSpec", false);

  // The feeders' jog buttons.
  platform::Frame& Frame1 = add<platform::Frame>("Frame1");
  platform::CommandButton& MarcheM1 = add<platform::CommandButton>(&Frame1, "MarcheM1");
  platform::CommandButton& alimM1 = add<platform::CommandButton>(&Frame1, "alimM1");
  platform::CommandButton& ArretM1 = add<platform::CommandButton>(&Frame1, "ArretM1");
  platform::CommandButton& MarcheM2 = add<platform::CommandButton>(&Frame1, "MarcheM2");
  platform::CommandButton& alimM2 = add<platform::CommandButton>(&Frame1, "alimM2");
  platform::CommandButton& ArretM2 = add<platform::CommandButton>(&Frame1, "ArretM2");
  platform::CommandButton& MarcheM7 = add<platform::CommandButton>(&Frame1, "MarcheM7");
  platform::CommandButton& alimM7 = add<platform::CommandButton>(&Frame1, "alimM7");
  platform::CommandButton& ArretM7 = add<platform::CommandButton>(&Frame1, "ArretM7");

  // The test run's document count.
  platform::Frame& FrameNbreDoc = add<platform::Frame>("FrameNbreDoc");
  // The twelve pointers start null. Brushless dereferences entries 8 to 11 without a test, so they
  // have to point at real buttons before the load reaches it.
  std::array<platform::OptionButton*, 12> OptionxDoc{};

  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");
  platform::CommandButton& PriseOrigine = add<platform::CommandButton>("PriseOrigine");
  platform::CommandButton& TestPoche = add<platform::CommandButton>("TestPoche");
  // The tick has two uses. With bit 2 of OptionsPoche set, UnePoche reads it to decide that one
  // pocket alone is driven. Without that bit, and with DecalPocheH14P below -20, the load ticks it
  // when the 14P corrections and length limits apply.
  platform::CheckBox& CheckBoxPoche14P = add<platform::CheckBox>("CheckBoxPoche14P");
  platform::Label& affichCBTest = add<platform::Label>("affichCBTest");
  platform::Label& LabelBrushless = add<platform::Label>("LabelBrushless");

  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

  // The service panel.
  platform::Label& Labelhaut = add<platform::Label>("Labelhaut");
  platform::TextBox& Texthaut = add<platform::TextBox>("Texthaut");
  platform::Label& Labelbas = add<platform::Label>("Labelbas");
  platform::TextBox& Textbas = add<platform::TextBox>("Textbas");
  platform::CommandButton& CommandEcritureFichierPoche = add<platform::CommandButton>("CommandEcritureFichierPoche");

  // Public values of the screen (mm).
  int PosPocheH = 0;
  int PosPocheB = 0;
  // valPH and ValPB are the positions before correction, and the initialisation builds its set
  // points from them: valPH 105 with an offset of 3 gives 108. The offset must not be added here
  // as well, or it would count twice.
  int valPH = 0;
  int ValPB = 0;
  int PasModifCheckBox = 0;
  int MouseAppGH = 0;
  int MouseAppDH = 0;
  int MouseAppGB = 0;
  int MouseAppDB = 0;

  void variablesPubliques(platform::Variables& v) override;

  // The service panel's key chord, from the Aide button's key-down.
  void ToucheEnfonceePoche(int codeTouche, int shiftCode);
  // The chord: Ctrl+Shift+S.
  static constexpr int kToucheService = 83;
  // The mask is the Shift bit, 1, plus the Ctrl bit, 2; the key code 83 above is the capital
  // letter S.
  static constexpr int kShiftService = 3;

  // Fold data saved at the opening, put back by Annuler.
  static void SauverPli();
  static void RestaurerPli();
  void AfficherPli();

  // The card port (the serial control of the screen).
  PortCartes& port() { return port_; }

 private:
  // One feeder's number, card address and three jog buttons. The number and the address are
  // separate because a feeder's card need not answer at the feeder's own number; captions use the
  // number. The button pointers refer to controls of the form and own nothing.
  struct Rangee {
    int feeder;
    int adresse;
    platform::CommandButton* marche;
    platform::CommandButton* alim;
    platform::CommandButton* arret;
  };

  void Form_Load();
  void ChargerImages();
  void SequenceOuverture();
  void Legendes();
  void MiseEnServiceMargeurs();
  void PositionsDepart();
  void CaseEtCorrections();
  void Brushless();

  // Frames.
  void recu(const TrameRecue& t);
  // The load and the initialisation ignore the result and carry on with the next frame, so a
  // refused frame does not stop a sequence halfway. A caller that depends on one particular frame
  // has to test the result itself.
  bool Envoyer(int adresse, int commande, const std::vector<int>& donnees = {});
  bool EnvoyerOctets(const std::optional<std::string>& trame, const std::string& quoi);
  // The row and the address are passed separately because they can differ: the module's block is
  // row 8, sent to whatever address AdresseModule holds, while cards 5 and 6 use rows 5 and 6.
  bool EnvoyerBloc(int adresse, int ligne, int n);
  bool PortOuvertOuMessage();
  // Tells the operator that a frame of the action could not be formed.
  void SignalerTramesRefusees();

  // Pointer and run buttons.
  void PointeurAttente();
  void PointeurNormal();
  std::vector<platform::CommandButton*> boutonsMarche();
  void DesactiverBoutonsMarche();
  void ActiverBoutonsMarche();

  // Initialisation, positioning, homing, test run.
  void Command1_Click();
  void InitAnciennes();
  void InitNouvelles();
  void MessageEchecInit();
  void Pas(platform::CommandButton& bouton);
  void RegFin(bool haut);
  void PriseOrigine_Click();
  void DemanderOrigine();
  void TestPoche_Click();
  void Statut(int texte, const char* francais);

  // Fold.
  std::pair<int, int> PositionsCode(float code) const;
  void PositionsDepartCode();
  void PapierStandard_Click();
  void PapierSpecial_Click();
  void ImageEnv_MouseUp();
  void typeplidoc_MouseUp();
  void TypepliDocDemi_MouseUp();
  void LAsSpec_Change();
  void HAsSpec_Change();
  void LongueurPoche(int v, platform::TextBox& figure, platform::TextBox& saisie, int& valeur, std::size_t indice,
                     platform::Line& pli, int& position);
  void VPhVPb_Change();
  void CheckBoxPoche14P_Click();
  void ImagePli(platform::Image& image, int code, bool formeD);
  void ImageEnveloppe(const char* nom);
  bool UnePoche() const;

  // Leaving.
  bool DebutSortie();
  void ArretsValider();
  void ArretsAnnuler();
  void ArretsM5M7();
  void ArretsModule();
  void Valider_Click();
  void Annuler_Click();

  // Service panel.
  void Correction_Change(platform::TextBox& boite, bool haut);
  void EcritureFichier_Click();

  // Jog.
  void Marche_Click(const Rangee& r);
  void Alim_Click(const Rangee& r);
  void Arret_Click(const Rangee& r);

  // The port is a member, so the reference given out by port() must not be kept longer than the
  // form itself.
  PortCartes port_;
  // The rows start with null buttons, and Legendes dereferences all three of them during the load,
  // so they must be filled before that.
  std::array<Rangee, 3> rangees_{};
  // Set back to zero at the start of the load and of the initialisation click, so that the message
  // closing the click concerns that click's frames and not earlier ones.
  int tramesRefusees_ = 0;
};

PochePliage& pochePliage();
void oublierPochePliage();

}  // namespace pockets
