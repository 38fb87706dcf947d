#pragma once
// Which feeder of the pair M3/M4 (DefPrioM3M4) or M5/M6 (DefPrioM5M6) feeds
// first: two options, and one document picture from each feeder landing on
// the table in the order chosen. Both screens keep the M3/M4 control names.
#include "platform/control.h"

namespace priorities {

class DefPrioPaire : public platform::Form {
 public:
  // What tells the two screens apart.
  struct Reglage {
    const char* nom;            // the form's name
    int element;                // element of the priorities it stores
    const char* premier;        // digit of the first feeder
    const char* second;         // digit of the second feeder
    const char* documentAide;   // help document's setting
    double largeur, hauteur;    // the screen
    double pageLargeur, pageHauteur;
    double docM3Gauche, docM3Haut, docM4Gauche, docM4Haut;
    double picture1Gauche, picture1Haut;
    double margeur3Gauche, margeur3Haut, margeur4Gauche, margeur4Haut;
    double prioriteGauche, prioriteHaut, prioriteLargeur, prioriteHauteur;
    double avantGauche, avantHaut, avantLargeur, avantHauteur;
    double apresGauche, apresHaut, apresLargeur, apresHauteur;
    double validerGauche, aideLargeur;
    double message3Gauche, message3Haut, message4Gauche, message4Haut;
  };
  static const Reglage kM3M4;
  static const Reglage kM5M6;

  explicit DefPrioPaire(const Reglage& r);

  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");
  platform::PictureBox& Margeur3 = add<platform::PictureBox>(&TabControlPage, "Margeur3");
  platform::PictureBox& Margeur4 = add<platform::PictureBox>(&TabControlPage, "Margeur4");
  platform::PictureBox& Picture1 = add<platform::PictureBox>(&TabControlPage, "Picture1");
  platform::PictureBox& DocM3 = add<platform::PictureBox>(&TabControlPage, "DocM3");
  platform::PictureBox& DocM4 = add<platform::PictureBox>(&TabControlPage, "DocM4");
  platform::Frame& Priorite = add<platform::Frame>(&TabControlPage, "Priorite");
  platform::OptionButton& M3avantM4 = add<platform::OptionButton>(&Priorite, "M3avantM4");
  platform::OptionButton& M3apresM4 = add<platform::OptionButton>(&Priorite, "M3apresM4");
  platform::Label& messageM3 = add<platform::Label>(&TabControlPage, "messageM3");
  platform::Label& messageM4 = add<platform::Label>(&TabControlPage, "messageM4");
  platform::CommandButton& prioM3M4valider = add<platform::CommandButton>(&TabControlPage, "prioM3M4valider");
  platform::CommandButton& prioM3M4Annuler = add<platform::CommandButton>(&TabControlPage, "prioM3M4Annuler");
  platform::CommandButton& PrioM3M4Aide = add<platform::CommandButton>(&TabControlPage, "PrioM3M4Aide");
  platform::Timer& Timer1 = add<platform::Timer>("Timer1");

 private:
  void Form_Load();
  void Reinitialiser(bool m3DAbord);
  void Timer1_Timer();

  const Reglage& r_;
};

class DefPrioM3M4 : public DefPrioPaire {
 public:
  DefPrioM3M4() : DefPrioPaire(kM3M4) {}
};
class DefPrioM5M6 : public DefPrioPaire {
 public:
  DefPrioM5M6() : DefPrioPaire(kM5M6) {}
};

DefPrioM3M4& defPrioM3M4();
DefPrioM5M6& defPrioM5M6();

}  // namespace priorities
