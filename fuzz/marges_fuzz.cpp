// Feeds arbitrary bytes to a feeder's reader parameter file (LEUZE_M<n>.DAT)
// and opens the feeder definition screens on it: the first twelve bytes
// choose the feeder, its stored settings (sizes outside the scroll bars'
// ranges included) and the machine's options, the rest is the file. The full
// screen reads the file at its load, some choices are clicked, and Annuler
// must give back the snapshot the load took; the reduced screen is then
// opened and validated.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/boitedial.h"
#include "lecteur_c.h"
#include "jobs/defmarg.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/routines.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

namespace fs = std::filesystem;

// A stored size in cm: within the bar's range, outside it, or not a number.
float Taille(std::uint8_t b) {
  if (b == 255) return std::nanf("");
  if (b == 254) return -3.5f;
  return static_cast<float>(b) / 4;
}

void Montrer(platform::Form& e, const std::function<void(platform::Form&)>& operateur) {
  auto& driver = static_cast<platform::HeadlessDriver&>(platform::rt().driver());
  driver.expectModal(e.name(), [&](platform::Form& f) {
    operateur(f);
    if (f.isShown()) f.hide();
  });
  startup::CentrerForm(e);
  e.showModal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path racine = LecteurCTemporaire("marges");
  if (size < 12) return 0;
  const std::uint8_t* b = data;
  const int n = 1 + b[0] % 7;
  std::ofstream(racine / "IHM" / "SD" / ("LEUZE_M" + std::to_string(n) + ".DAT"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 12), static_cast<std::streamsize>(size - 12));

  auto h = platform::installHeadlessRuntime();
  h.driver->onUnexpected = [](const std::string&) {};
  h.driver->onModal("BoiteDial", [](platform::Form& f) {
    platform::op::click(static_cast<dialogs::BoiteDial&>(f).NbrMaxTSValider);
  });
  for (int k = 0; k < 4; ++k) h.driver->answerMsgBox(platform::kAnswerOk);
  state::resetAll();
  startup::oublierEcrans();
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonneesSysteme = "SD";
  auto& m = state::marges();
  auto& mc = state::machine();
  const auto i = static_cast<std::size_t>(n);
  m.nummarg = n;
  m.ModeMarg[i] = b[1] % 7;
  m.FeuillesParCycleMarg[i] = static_cast<std::int8_t>(b[2]);
  static constexpr int kCodes[] = {0, 1, 2, 4, 8, 16, 32, 64, 9999};
  m.CodeAppelMarg[i] = b[3] < 9 * 16 ? kCodes[b[3] % 9] : static_cast<std::int8_t>(b[3]);
  m.FormatMarg[i] = b[4];
  m.DetectDoubleMarg[i] = b[5] & 7;
  m.LongPapierMarg[i] = Taille(b[6]);
  m.HautPapierMarg[i] = Taille(b[7]);
  mc.TypeMarg[i] = b[8] % 7;
  mc.TypeMarg[5] = b[8] & 0x80 ? 6 : mc.TypeMarg[5];
  if (b[9] & 1) mc.TabOptionsMachine[i + 51] = "True";
  mc.OptionSemiAuto = b[9] & 2;
  if (b[9] & 4) mc.TabOptionsMachine[76] = "True";
  if (b[9] & 8) mc.TabOptionsMachine[78] = "True";
  if (b[9] & 16) mc.DetecteurMarg4096[i] = 4096;
  mc.OptionTypeDocM1 = (b[9] >> 5) & 1;
  mc.LecteurMarg4[i] = 4;
  mc.LecteurMarg32[i] = 32;
  m.SousGroupeMarg[i] = b[10] & 1;
  m.RecoBacMarg[i] = (b[10] >> 1) & 1;
  m.SemiAutoMarg[i == 1 ? 2 : 1] = (b[10] >> 2) & 1;
  m.PoidsPapierMarg[i] = static_cast<std::int16_t>(b[10] << 8 | b[11]);
  state::poches().NbMaxFeuilles = b[11] % 41;

  jobs::Defmarg& complet = jobs::defmarg();
  Montrer(complet, [&](platform::Form& f) {
    auto& e = static_cast<jobs::Defmarg&>(f);
    // A few of the operator's choices, by the bits of the last byte.
    platform::Control* choix[] = {&e.mono, &e.multi, &e.AppelSelec, &e.Lecture, &e.PapierSpecial, &e.ImageDoc, &e.Image2,
                                  &e.Image4};
    for (int k = 0; k < 8; ++k)
      if ((b[11] >> k) & 1) {
        platform::op::click(*choix[k]);
        platform::op::mouseUp(*choix[k], platform::kLeftButton, 0, 10, 10);
      }
    platform::op::click(e.AnnulerBouton);
  });
  // Annuler gave the snapshot back (the paper label gets its type again).
  if (m.ModeMarg[i] != m.SauvMode || m.CodeAppelMarg[i] != m.SauvCodeAppel ||
      m.FeuillesParCycleMarg[i] != m.SauvFeuillesParCycle || m.DetectDoubleMarg[i] != m.SauvDetectDouble ||
      m.FormatMarg[i] != m.SauvFormat || m.PoidsPapierMarg[i] != m.SauvPoidsPapier ||
      m.LibModeMarg[i] != m.SauvLibMode || m.MassicotMarg[i + 6] != m.SauvMassicot2)
    __builtin_trap();

  Montrer(jobs::defMID_TIER(), [&](platform::Form& f) {
    auto& e = static_cast<jobs::DefMID_TIER&>(f);
    if (b[11] & 1) platform::op::click(e.Lecture);
    platform::op::click(e.ValiderBouton);
  });
  startup::oublierEcrans();
  platform::installRuntime(nullptr);
  return 0;
}
