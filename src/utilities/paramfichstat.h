#pragma once
// The statistics file's parameters, read from suiviSTAT.dat of the
// system-data folder: the file's name and disk path (shown), its network
// path (editable) and the number of writes at the same time (stepped from 1
// to 15). Nothing is written to the file; leaving keeps the network path
// typed.
#include "platform/control.h"

namespace utilities {

class ParamFichSTAT : public platform::Form {
 public:
  ParamFichSTAT();

  platform::Label& Txtnom_Fich_sur_Disque = add<platform::Label>("Txtnom_Fich_sur_Disque");
  platform::TextBox& Nom_Fich_sur_Disque = add<platform::TextBox>("Nom_Fich_sur_Disque");
  platform::Label& TxtChemin_Fich_sur_Disque = add<platform::Label>("TxtChemin_Fich_sur_Disque");
  platform::TextBox& Chemin_Fich_sur_Disque = add<platform::TextBox>("Chemin_Fich_sur_Disque");
  platform::Label& TxtChemin_Fich_sur_Reseau = add<platform::Label>("TxtChemin_Fich_sur_Reseau");
  platform::TextBox& Chemin_Fich_sur_Reseau = add<platform::TextBox>("Chemin_Fich_sur_Reseau");
  platform::Label& NombreEcrSuiviTxt = add<platform::Label>("NombreEcrSuiviTxt");
  platform::TextBox& NombreEcrSuivi = add<platform::TextBox>("NombreEcrSuivi");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::CommandButton& MenuPrinB = add<platform::CommandButton>("MenuPrinB");

 private:
  void Form_Load();
  void LireFichier();
  void Montrer();
};

ParamFichSTAT& paramFichSTAT();

}  // namespace utilities
