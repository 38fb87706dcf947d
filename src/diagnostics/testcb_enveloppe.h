#pragma once
// The reader test screen: the caller puts a test target in nummarg (a card
// address, 15 the C5/C6 insertion, 14 the C4 insertion, 16 the tables, 99 the
// RFID reader, 100 the exit reader, 999 the C4 machine) and shows it; once
// shown it runs the read test of that reader, showing each code read or a
// failure text, until Annuler.
#include <optional>
#include <string>

#include "platform/control.h"

namespace diagnostics {

class TestCb_Enveloppe : public platform::Form {
 public:
  TestCb_Enveloppe();

  platform::Label& TxtF = add<platform::Label>("TxtF", 0);
  platform::Label& Fib = add<platform::Label>("Fib", 0);
  platform::Frame& FrameLecteur = add<platform::Frame>("FrameLecteur");
  platform::OptionButton& OptionLecteur1 = add<platform::OptionButton>(&FrameLecteur, "OptionLecteur1");
  platform::OptionButton& OptionLecteur2 = add<platform::OptionButton>(&FrameLecteur, "OptionLecteur2");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");

 private:
  void Form_Load();
  void IdentApplAnnuler_Click();
  void OptionLecteur1_Click();
  void OptionLecteur2_Click();

  // The read test (boucle_lecture.cpp).
  void BoucleLecture();
  void TestRFID();
  void TestLecteurSortie();
  void TestLecteurTables();
  void TestTablesParSortie(long options);
  void TestC4();
  void TestCarte();
  // What the test ends with on every branch: the default pointer, the
  // target back to 1, the screen unloaded.
  void Terminer();
  // The result line: a reply in black, a failure text in red.
  void Afficher(const std::string& texte, bool echec);
  // Writes a card frame on the cards' port; nothing goes to address 0 or
  // above 255, nor a frame with a byte outside 0 to 255 (a debug line says so).
  bool TrameCarte(int adresse, int commande, std::optional<int> donnee = std::nullopt);
  // The test goes on: the stop flag is clear and the program not ending.
  bool Continuer() const;
  // One turn of a reader's loop ends: its reply shown (or the failure text
  // when none came), events let through, 0.2 s, and whether to go on.
  bool AfficherReponseLecteur();

  bool boucleLancee_ = false;
  bool sansBoucle_ = false;  // the tables test that runs no loop: Annuler ends the screen itself
};

TestCb_Enveloppe& testCbEnveloppe();

// The read parameters of a target: the code slot of the length, the read
// command and the feeder index of the set-up checks (0: none).
struct ParametresLecture {
  int emplacement;
  int commande;
  int margeur;
};
ParametresLecture ParametresDeCible(int cible);
// The length of the code of a slot: its own, or slot 0's when it has none.
int LongueurCode(int emplacement);

}  // namespace diagnostics
