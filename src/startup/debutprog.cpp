/*
 * Builds the fixed start window, from which the user runs one of two tariff updates or leaves the
 * program. The constructor places the controls and binds the events; the load handler then looks
 * on drive C: to decide whether the single-model update is offered. The enabled state of the Quit
 * button also tells whether the window may be closed.
 */
#include "startup/debutprog.h"

#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "tariffs/tarifs.h"

namespace startup {

DebutProg::DebutProg() : Form("DebutProg") {
  setFont(platform::makeFont("Times New Roman", 9.75));
  setClientSize(13305, 10605);
  move(1140, 435);
  setBorderStyle(platform::kBorderFixedDialog);
  setShowInTaskbar(false);
  setMovable(false);
  setBackColor(0x00BDBEBD);

  LabelTitre.move(120, 0, 11865, 915);
  LabelTitre.setCaption("EVOLUTIONS TARIFAIRES Janvier 2026.");
  LabelTitre.setFont(platform::makeFont("Times New Roman", 24, true, true));
  LabelTitre.setTransparent(true);

  image_machine.setStretch(true);
  image_machine.move(480, 1920, 12285, 8130);

  const platform::Font boutons = platform::makeFont("MS Sans Serif", 12, true);
  BRa200.move(3120, 2400, 6480, 1260);
  BRa200.setCaption("MISE A JOUR POUR RA200");
  BRa200.setFont(boutons);
  BRa400.move(3120, 4440, 6480, 1260);
  BRa400.setCaption("MISE A JOUR POUR RAxxxx VOxxxx TOBRALIN PUNARO   PORT PAYE  CI CIP");
  BRa400.setFont(boutons);

  Label1.move(1080, 6000, 10815, 2295);
  Label1.setFont(platform::makeFont("Arial", 9.75));
  Label1.setMultiLine(true);
  Label1.setLocked(true);

  Command2.move(3120, 8400, 6600, 1260);
  Command2.setCaption("QUITTER");
  Command2.setFont(boutons);

  // At 31920 this box starts far to the right of the 13305-wide client area, so it exists without
  // being seen.
  TextPoubelle.move(31920, 1920, 2595, 330);

  onLoad = [this] { Form_Load(); };
  // The updater is a temporary built on this form and destroyed when the call returns, so each
  // click starts with a new one.
  BRa200.onClick = [this] { tariffs::MiseAJourTarifaire(*this).MiseAJourModeleUnique(); };
  BRa400.onClick = [this] { tariffs::MiseAJourTarifaire(*this).MiseAJourListeModeles(); };
  Command2.onClick = [this] { Command2_Click(); };
  // Being the only window, its closing also ends the program, but not while
  // an update runs (Quit is disabled then).
  onCloseRequest = [this] {
    if (Command2.enabled()) Command2_Click();
  };
}

void DebutProg::Form_Load() {
  BRa200.setEnabled(false);
  BRa400.setEnabled(true);
  try {
    for (const std::string& nom : platform::fs::listDir("C:\\R*", platform::fs::kDirectory)) {
      if (nom == "." || nom == "..") continue;
      // The pattern also matches other names starting with R, so the exact name is compared,
      // ignoring case. A folder "Ra200" enables the button; "RA200B", or a plain file named RA200,
      // does not.
      if (platform::UCase(nom) == "RA200" && platform::fs::isDirectory("C:\\" + nom)) BRa200.setEnabled(true);
    }
  } catch (...) {
    // No drive C: — the single-model button stays disabled.
  }
  PeindreFondStandard(*this);
}

void DebutProg::Command2_Click() { platform::rt().requestQuit(0); }

}  // namespace startup
