// Feeds arbitrary bytes to the five default code files at once, reads each
// of them as every screen does, then opens every code editor and reading
// screen on them (slots empty, so that each reads its file) and validates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "codes/fichiers_codes.h"
#include "codes/insertion.h"
#include "codes/lecture.h"
#include "codes/reco_bac.h"
#include "codes/tables.h"
#include "codes/verification.h"
#include "dialogs/boitedial.h"
#include "lecteur_c.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

namespace fs = std::filesystem;

const char* const kFichiers[] = {"CBINS.DAT", "CBINS_C4.DAT", "TABLES_R.DAT", "BC_VERIFICATION.DAT", "RECO_BAC.DAT"};

// A fresh runtime for each input, so that nothing grows from one to the next.
void Runtime() {
  auto h = platform::installHeadlessRuntime();
  h.driver->onUnexpected = [](const std::string&) {};
  // The message box answers with its first button.
  h.driver->onModal("BoiteDial", [](platform::Form& f) {
    platform::op::click(static_cast<dialogs::BoiteDial&>(f).NbrMaxTSValider);
  });
}

// Shows a screen: its button `valider` is clicked, then `annuler` if it is
// still open.
template <class F>
void Montrer(F& (*ecran)(), const char* valider, const char* annuler) {
  F& e = ecran();
  auto& driver = static_cast<platform::HeadlessDriver&>(platform::rt().driver());
  driver.expectModal(e.name(), [valider, annuler](platform::Form& f) {
    platform::op::click(*f.find(valider));
    if (f.isShown()) platform::op::click(*f.find(annuler));
    if (f.isShown()) f.hide();
  });
  startup::CentrerForm(e);
  e.showModal();
}

void Etat(bool option38) {
  state::resetAll();
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonneesSysteme = "SD";
  state::machine().TabOptionsMachine[38] = option38 ? "True" : "False";
  state::marges().nummarg = 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path racine = LecteurCTemporaire("codes");
  const std::string octets(reinterpret_cast<const char*>(data), size);
  for (const char* nom : kFichiers) std::ofstream(racine / "IHM" / "SD" / nom, std::ios::binary) << octets;
  const bool option38 = size % 2 == 1;
  Runtime();

  Etat(option38);
  std::string texte;
  codes::LireCBINS(true, &texte);
  codes::LireCBINS(false);
  codes::LireCBINSC4(true, &texte);
  codes::LireCBINSC4(false);
  codes::LireTablesR(true, &texte);
  codes::LireTablesR(false);
  codes::Verification v;
  codes::LireBCVerification(v);
  codes::LireRecoBac();

  Etat(option38);
  startup::oublierEcrans();
  codes::defCodeIns().MemoriserDescCB();
  Montrer(codes::defCodeIns, "ValideCB", "AnnulCB");
  codes::defCodeInsC4().MemoriserDescCB();
  Montrer(codes::defCodeInsC4, "ValideCB", "AnnulCB");
  state::codes().LongDescCB[8] = 0;
  codes::defCodeTAB().MemoriserDescCB();
  Montrer(codes::defCodeTAB, "ValideCB", "AnnulCB");
  Montrer(codes::def_Deuxieme_Code, "ValideCB", "AnnulCB");
  Montrer(codes::defCode_Reco_BAC, "ValideCB", "AnnulCB");
  Montrer(codes::lect_TABLES, "DefPrioValider", "DefPrioAnnuler");
  Montrer(codes::lectEnveloppeC4, "DefPrioValider", "DefPrioAnnuler");
  Montrer(codes::lectEnveloppeC5C6, "DefPrioValider",
          "DefPrioAnnuler");
  startup::oublierEcrans();
  platform::installRuntime(nullptr);
  return 0;
}
