// The cutter panel: its frame sequences on virtual time against a recorded
// card port, the activity bar, the paper-path mode and the exit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

#include "fixture.h"
#include "franking/inmassi.h"
#include "platform/links.h"
#include "pockets/liaison_machine.h"
#include "support/faux_lien.h"

namespace {

using franking::InMassi;

// Fixture for the cutter panel. PortCom 2 sends the frames to the recorded port 2, which is why
// trames() and instants() read that one.
class Decoupeuse : public franktest::Ecran {
 protected:
  Decoupeuse() {
    auto& t = state::sys().TexteIHM;
    t[8] = "Sortir";
    t[128] = "Reprise";
    t[176] = "Découpeuse";
    t[207] = "Pause";
    t[208] = "Arrêt";
    t[209] = "Marche";
    state::sys().PortCom = 2;
  }
  // A destructor's body runs before the members are destroyed, so the link is closed while the
  // fake ports still exist.
  ~Decoupeuse() override { pockets::liaisonMachine().fermer(); }

  void ouvrirPanneau(const std::function<void(InMassi&)>& operateur, bool liaison = true) {
    if (liaison) pockets::liaisonMachine().ouvrir();
    ouvrir<InMassi>(franking::inMassi(), operateur);
  }
  // What the operator does `ms` after now, while a sequence or the bar runs.
  void plusTard(std::int64_t ms, std::function<void()> action) {
    // The timer switches itself off before it runs the action, since the action may let time pass
    // itself, as the stop's pause does, and must not be started a second time. The lambda holds a
    // plain pointer because ownership moves to agenda_, which keeps the timer alive until it
    // fires.
    auto t = std::make_unique<platform::Timer>("PlusTard");
    platform::Timer* brut = t.get();
    t->onTimer = [brut, action = std::move(action)] {
      brut->setTimerEnabled(false);
      action();
    };
    t->setInterval(static_cast<int>(ms));
    t->setTimerEnabled(true);
    agenda_.push_back(std::move(t));
  }
  std::vector<std::string> trames() { return ports.port(2).trames(); }
  std::vector<std::int64_t> instants() { return ports.port(2).instants(); }
  static int blocsAllumes(const InMassi& f) {
    int n = 0;
    for (const auto* b : f.Evolu) n += b->visible();
    return n;
  }

  testsupport::FauxPorts ports;
  std::vector<std::unique_ptr<platform::Timer>> agenda_;
};

TEST_F(Decoupeuse, StartThenStopOnFeeder3) {
  state::affr().MargeurDecoupeuse = 3;
  ouvrirPanneau([&](InMassi& f) {
    EXPECT_EQ(f.caption(), "Découpeuse    M 3");
    EXPECT_EQ(f.Marche_Decoupeuse.caption(), "Marche 3");
    EXPECT_EQ(f.ad, 3);
    // The bar starts at 300 ms and moves every 501 ms, so blocks light at 801, 1302 and 1803:
    // three are lit at 2000. The stop has to be scheduled before the start is clicked, because
    // that click does not return while the bar runs.
    plusTard(2000, [&] {
      EXPECT_EQ(blocsAllumes(f), 3);
      clic(f.Arret_decoupeuse);
      EXPECT_EQ(blocsAllumes(f), 0);
      EXPECT_TRUE(f.Marche_Decoupeuse.visible());
      EXPECT_FALSE(f.Arret_decoupeuse.visible());
    });
    clic(f.Marche_Decoupeuse);  // runs its bar until the stop
    EXPECT_EQ(blocsAllumes(f), 0);
    clic(f.Sortir_Form);
  });
  // The start sends 76 twice and, 300 ms later, 74 twice. The stop sends 75 and, after another 300
  // ms, 8. The last three frames come from the exit: 8 to the panel's own card, then to cards 1
  // and 2.
  EXPECT_EQ(trames(), (std::vector<std::string>{"[3, 76, 0]", "[3, 76, 0]", "[3, 74, 0]", "[3, 74, 0]", "[3, 75, 0]",
                                                 "[3, 8, 0]", "[3, 8, 0]", "[1, 8, 0]", "[2, 8, 0]"}));
  const auto t = instants();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(t[2], 300);
  EXPECT_EQ(t[3], 300);
  EXPECT_EQ(t[5] - t[4], 300);
  EXPECT_EQ(t[7], t[6]);
}

TEST_F(Decoupeuse, TheBarFillsEmptiesAndStartsAgain) {
  state::affr().MargeurDecoupeuse = 1;
  ouvrirPanneau([&](InMassi& f) {
    // The bar starts after the start's frames: one block every half second.
    const std::int64_t debut = 300, pas = 501;
    // The extra 100 ms puts each look between two steps of the bar. Twenty steps light twenty
    // blocks, the twenty-first leaves none lit, and the twenty-second begins again with the first
    // block.
    plusTard(debut + 20 * pas + 100, [&] {
      EXPECT_EQ(blocsAllumes(f), 20);
      EXPECT_FALSE(f.Evolu[20]->visible());
    });
    plusTard(debut + 21 * pas + 100, [&] { EXPECT_EQ(blocsAllumes(f), 0); });
    plusTard(debut + 22 * pas + 100, [&] {
      EXPECT_EQ(blocsAllumes(f), 1);
      EXPECT_TRUE(f.Evolu[0]->visible());
    });
    // Exit while the bar runs closes the panel and ends the bar.
    plusTard(debut + 23 * pas, [&] { clic(f.Sortir_Form); });
    clic(f.Marche_Decoupeuse);
    // The start's click has returned although nobody pressed the stop: closing the panel is enough
    // to end its loop.
    EXPECT_FALSE(f.loaded());
  });
  EXPECT_EQ(trames().back(), "[2, 8, 0]");
}

TEST_F(Decoupeuse, PauseAndResume) {
  state::affr().MargeurDecoupeuse = 5;  // the card of M5 is 9
  ouvrirPanneau([&](InMassi& f) {
    EXPECT_EQ(f.ad, 9);
    // A start leaves the temporary stop hidden: only a resume shows it, and
    // only a temporary stop shows the resume.
    plusTard(1000, [&] {
      EXPECT_FALSE(platform::op::click(f.Arrettemporaire_Decoupeuse));
      clic(f.Arret_decoupeuse);
    });
    clic(f.Marche_Decoupeuse);
    // Drops the frames of the start and stop above, so that the list below begins with the
    // temporary stop. The instants are counted afresh too, which is why the second frame is
    // expected at 300.
    ports.port(2).oublier();
    // The test shows the button itself, because a start leaves it hidden and a hidden button takes
    // no click.
    f.Arrettemporaire_Decoupeuse.setVisible(true);
    clic(f.Arrettemporaire_Decoupeuse);
    EXPECT_TRUE(f.Red_decoupeuse.visible());
    EXPECT_FALSE(f.Arrettemporaire_Decoupeuse.visible());
    clic(f.Red_decoupeuse);
    EXPECT_TRUE(f.Arrettemporaire_Decoupeuse.visible());
    EXPECT_TRUE(f.Arret_decoupeuse.visible());
    EXPECT_FALSE(f.Red_decoupeuse.visible());
    EXPECT_FALSE(f.Marche_Decoupeuse.visible());
    clic(f.Sortir_Form);
  });
  // The temporary stop sends 75 and, 300 ms later, 7; the resume sends 6 and, 300 ms later, 74.
  // The exit then addresses card 9 before cards 1 and 2.
  EXPECT_EQ(trames(), (std::vector<std::string>{"[9, 75, 0]", "[9, 7, 0]", "[9, 6, 0]", "[9, 74, 0]", "[9, 8, 0]",
                                                 "[1, 8, 0]", "[2, 8, 0]"}));
  const auto t = instants();
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[1], 300);
  EXPECT_EQ(t[3] - t[2], 300);
}

TEST_F(Decoupeuse, ExitDuringTheStartsPauseSendsBetweenItsFrames) {
  state::affr().MargeurDecoupeuse = 3;
  ouvrirPanneau([&](InMassi& f) {
    plusTard(100, [&] { clic(f.Sortir_Form); });
    clic(f.Marche_Decoupeuse);  // ends its sequence, with no bar on a closed panel
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(f.Evolu[0]->visible());
  });
  // The exit falls 100 ms into the start's pause of 300 ms. It does not cancel the start, whose
  // two 74 frames still go out after the panel has closed.
  EXPECT_EQ(trames(), (std::vector<std::string>{"[3, 76, 0]", "[3, 76, 0]", "[3, 8, 0]", "[1, 8, 0]", "[2, 8, 0]",
                                                 "[3, 74, 0]", "[3, 74, 0]"}));
}

TEST_F(Decoupeuse, PaperPathControlOfM1OrM2) {
  // Card 1 or 2 whatever the feeder, also with none.
  for (auto [margeur, m1, m2, carte] : {std::tuple{std::optional<int>{4}, 2, 2, 1},
                                        std::tuple{std::optional<int>{4}, 0, 2, 2},
                                        std::tuple{std::optional<int>{}, 2, 0, 1}}) {
    // An option of 2 on M1 or M2 puts the panel in paper path mode and decides the card, with M1
    // winning when both have it. Feeder 4 then plays no part.
    state::affr().MargeurDecoupeuse = margeur;
    state::machine().OptionMarg[1] = m1;
    state::machine().OptionMarg[2] = m2;
    ports.port(2).oublier();
    ouvrirPanneau([&](InMassi& f) {
      EXPECT_EQ(f.caption(), "Contrôle Cheminement Papier");
      EXPECT_EQ(f.Marche_Decoupeuse.caption(), "Démarrage");
      EXPECT_EQ(f.Arret_decoupeuse.caption(), "Arrêt");
      EXPECT_EQ(f.Arret_decoupeuse.left(), 1920);
      EXPECT_EQ(f.ad, carte);
      // At 600 ms the start's pause of 300 ms is over, so the stop meets a running bar.
      plusTard(600, [&] { clic(f.Arret_decoupeuse); });
      clic(f.Marche_Decoupeuse);
      clic(f.Sortir_Form);
    });
    const std::string c = std::to_string(carte);
    // For card 1 the frame with 8 is expected three times in a row: from the stop, from the exit
    // to the panel's own card, and from the exit to card 1.
    EXPECT_EQ(trames(), (std::vector<std::string>{"[" + c + ", 76, 0]", "[" + c + ", 76, 0]", "[" + c + ", 74, 0]",
                                                   "[" + c + ", 74, 0]", "[" + c + ", 75, 0]", "[" + c + ", 8, 0]",
                                                   "[" + c + ", 8, 0]", "[1, 8, 0]", "[2, 8, 0]"}));
  }
}

TEST_F(Decoupeuse, NoFeederSendsOnlyTheExitFrames) {
  // Feeders 8 and 0 are treated like no feeder at all. The start still runs its bar without
  // sending anything, so the stop must be scheduled here too or the click would not return.
  for (std::optional<int> margeur : {std::optional<int>{}, std::optional<int>{8}, std::optional<int>{0}}) {
    state::affr().MargeurDecoupeuse = margeur;
    ports.port(2).oublier();
    ouvrirPanneau([&](InMassi& f) {
      plusTard(700, [&] { clic(f.Arret_decoupeuse); });
      clic(f.Marche_Decoupeuse);
      clic(f.Sortir_Form);
    });
    EXPECT_EQ(trames(), (std::vector<std::string>{"[1, 8, 0]", "[2, 8, 0]"}));
  }
}

TEST_F(Decoupeuse, AFailingCardPortLeavesThePanelWorking) {
  // The port does not open, the link was never opened, a write fails: no
  // message, the pauses and the buttons as with the port.
  enum Panne { PortFerme, LiaisonAbsente, EcritureRefusee };
  for (Panne panne : {PortFerme, LiaisonAbsente, EcritureRefusee}) {
    // Both flags are set anew in each turn, so that one failure does not carry over into the next.
    // The link is closed as well, and in the LiaisonAbsente turn it stays closed because
    // ouvrirPanneau is told not to open it.
    ports.port(2).ouvrable = panne != PortFerme;
    ports.port(2).ecritureEchoue = panne == EcritureRefusee;
    ports.port(2).oublier();
    pockets::liaisonMachine().fermer();
    state::affr().MargeurDecoupeuse = 2;
    std::int64_t debut = 0;
    ouvrirPanneau(
        [&](InMassi& f) {
          EXPECT_EQ(f.caption(), "Découpeuse    M 2");
          debut = platform::rt().clock().steadyMs();
          // At 1200 ms only the block of 801 ms is lit, the next being due at 1302. The stop still
          // takes its 300 ms without a port, which gives the 1500 checked after it.
          plusTard(1200, [&] {
            EXPECT_EQ(blocsAllumes(f), 1);
            clic(f.Arret_decoupeuse);
            EXPECT_EQ(platform::rt().clock().steadyMs() - debut, 1500);  // the stop's pause
          });
          clic(f.Marche_Decoupeuse);
          EXPECT_TRUE(f.Marche_Decoupeuse.visible());
          EXPECT_FALSE(f.Arret_decoupeuse.visible());
          clic(f.Sortir_Form);
          EXPECT_FALSE(f.loaded());
        },
        panne != LiaisonAbsente);
    EXPECT_TRUE(ports.port(2).ecrits.empty()) << panne;
    EXPECT_TRUE(driver->messageBoxes().empty()) << panne;
  }
}

}  // namespace
