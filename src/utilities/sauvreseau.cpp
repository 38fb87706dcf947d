/*
 * Runs the folder choice as a modal dialog whose answer travels through the shared work values.
 * DemanderDossier prepares those values, shows the form and reads CheminSauvegarde once it has
 * closed. The buttons fill that field, and a drive that cannot be opened raises ErreurLecteur,
 * which turns a validation into an empty answer.
 */
#include "utilities/sauvreseau.h"

#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/systeme.h"
#include "state/utilitaires.h"

namespace utilities {

using namespace startup;

namespace {
startup::EcranFrais<SauvReseau>& instance() {
  static startup::EcranFrais<SauvReseau> e;
  return e;
}
}  // namespace

SauvReseau::SauvReseau() : Form("SauvReseau") {
  setCaption("Sauvegarde sur Disque ou Disquette");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setClientSize(9210, 5895);
  Drive1.move(0, 480, 3615, 420);
  Dir1.move(3720, 480, 5295, 3720);
  Command1.move(480, 4920, 2295, 720);
  annulerB.move(6360, 4920, 2295, 720);
  // Both lists open on the process's current drive and folder.
  try {
    // The first two characters are the drive: "C:" from "C:\DATA". The change handler is attached
    // further down, so this first setting does not go through Drive1_Change.
    Drive1.setDrive(platform::fs::curDir().substr(0, 2));
  } catch (const platform::RuntimeError&) {
  }
  onLoad = [this] { Form_Load(); };
  Drive1.onChange = [this] { Drive1_Change(); };
  Command1.onClick = [this] { Command1_Click(); };
  annulerB.onClick = [this] {
    state::util().CheminSauvegarde = "";
    unload();
  };
}

void SauvReseau::Form_Load() {
  ChargerBoutonsStandard(&Command1, &annulerB, nullptr);
  PeindreFondStandard(*this);
  const int mode = state::util().ModeSauvegarde;
  if (mode == 1) setCaption(state::TexteIHM(260));
  if (mode == 2) setCaption(state::TexteIHM(261));
}

void SauvReseau::ErreurLecteur() {
  dialogs::DemanderBoite(9, "\r\n\r\n" + state::TexteIHM(346) + "\r\n");
}

void SauvReseau::Drive1_Change() {
  try {
    Dir1.setPath(Drive1.drive());
  } catch (const platform::RuntimeError&) {
    // No medium, a folder of the drive map that is missing, an unmapped drive.
    ErreurLecteur();
    // The mark holds until the next DemanderDossier: a later drive change that succeeds does not
    // clear it.
    state::util().ErreurLecteur = 1;
  }
}

void SauvReseau::Command1_Click() {
  auto& u = state::util();
  if (u.ErreurLecteur != 0) {
    // The drive error is told again: nothing will be copied.
    ErreurLecteur();
    u.CheminSauvegarde = "";
  } else {
    u.CheminSauvegarde = Dir1.path();
  }
  unload();
}

SauvReseau& sauvReseau() { return instance().get(); }

std::string DemanderDossier(int mode) {
  auto& u = state::util();
  // Both values outlive the form, so they are set before it is obtained; Form_Load picks the
  // caption from the mode.
  u.ErreurLecteur = 0;
  u.ModeSauvegarde = mode;
  SauvReseau& choix = sauvReseau();
  CentrerForm(choix);
  choix.showModal();
  u.CheminSauvegarde = platform::Trim(u.CheminSauvegarde);
  // The empty answer leaves first, since back() needs at least one character. Then "D:\SAVE"
  // becomes "D:\SAVE\", while a root such as "D:\" stays as it is.
  if (u.CheminSauvegarde.empty()) return "";
  if (u.CheminSauvegarde.back() != '\\') u.CheminSauvegarde += "\\";
  return u.CheminSauvegarde;
}

}  // namespace utilities
