// The station: its receive handling byte by byte, the commands of its
// buttons with their pauses, the sensor polling, and a port that fails.
#include <gtest/gtest.h>

#include "diagnostics/reception_station.h"
#include "diagnostics/station.h"
#include "fixture.h"
#include "platform/operator.h"
#include "state/diagnostics.h"

namespace {

using diagnostics::ReceptionStation;
using diagnostics::StationF;
using platform::op::click;

// Feeds timed chunks to the receiver and compares the letters it acted on. The letters are handed
// over as they come, not at the end of the frame: in the last case c is acted on although no CR
// follows it.
TEST(ReceptionStation, FramesByteByByte) {
  struct Cas {
    const char* nom;
    // Arrival time in ms, counted from the start of the case, and the bytes that arrive then.
    std::vector<std::pair<std::int64_t, std::string>> arrivees;
    std::string agis;
  };
  // A pass lasts 300 ms from the STX that opens it, and later bytes do not extend it. In "split
  // within the pass" the Z at 300 still counts; in "cut by the deadline" the a at 301 is dropped
  // and Z needs its own STX. Noise does not start the time: with x at 0 and STX at 100, the a at
  // 400 is exactly 300 after the STX and is taken. After a lone STX at 0, P at 250 counts but a at
  // 500 does not.
  const std::vector<Cas> cas = {
      {"with ETX", {{0, "\x02" "D\x03\r"}}, "D"},
      {"without ETX", {{0, "\x02" "D\r"}}, "D"},
      {"no STX", {{0, "D\r"}}, ""},
      {"four lamps", {{0, "\x02PaZd\x03\r"}}, "PaZd"},
      {"noise before, frame after", {{0, "xy\x03\x02" "D\rE\x02" "F\r"}}, "DF"},
      {"STX and ETX inside are skipped", {{0, "\x02" "D\x02\x03" "E\r"}}, "DE"},
      {"split within the pass", {{0, "\x02P"}, {200, "a"}, {300, "Z\r"}}, "PaZ"},
      {"cut by the deadline", {{0, "\x02P"}, {301, "a\x02Z\r"}}, "PZ"},
      {"the pass starts at its first byte", {{0, "x"}, {100, "\x02P"}, {400, "a\r"}}, "Pa"},
      {"a lone STX opens the pass", {{0, "\x02"}, {250, "P"}, {500, "a\r"}, {600, "\x02" "d\r"}}, "Pd"},
      {"frames in turn", {{0, "\x02P\r"}, {1000, "\x02" "a\r"}, {1000, "\r\x02" "c"}}, "Pac"},
  };
  for (const Cas& c : cas) {
    std::string agis;
    ReceptionStation r([&agis](char x) { agis += x; });
    // The same receiver takes all chunks of a case, since an open frame has to survive from one
    // call to the next.
    for (const auto& [t, o] : c.arrivees) r.recevoir(o, 1000 + t);
    EXPECT_EQ(agis, c.agis) << c.nom;
  }
}

class Station : public testdiag::Diagnostic {
 protected:
  // The port number is read when the screen opens, so it is set before any test calls ouvrir.
  Station() { state::diagnostics().PortComStation = 6; }
  StationF& ouvrir() {
    StationF& f = diagnostics::stationF();
    f.show();
    return f;
  }
  // The station's frame arriving `ms` from now.
  void envoie(std::int64_t ms, const std::string& corps) { station().repondre(ms, "\x02" + corps + "\x03\r"); }
  // Lists the writes with their times relative to the first one, so a test calls oublier
  // beforehand to make its own first write +0. An empty record gives an empty list, as front is
  // reached only inside the loop. The cast lets this const method call station().
  std::vector<std::string> lettres() const {
    std::vector<std::string> out;
    const auto& p = const_cast<Station*>(this)->station();
    for (const auto& e : p.ecrits) out.push_back("+" + std::to_string(e.ms - p.ecrits.front().ms) + " " + lisible(e.octets));
    return out;
  }
  static std::vector<platform::Color> lampes(const StationF& f) {
    std::vector<platform::Color> out;
    for (const auto* s : f.EntreeStation) out.push_back(s->fillColor());
    return out;
  }
};

// Clicks each button on one open screen and compares the bytes sent, the time the click took and
// the text left behind.
TEST_F(Station, TheButtonsCommandsAndPauses) {
  struct Cas {
    const char* bouton;
    std::vector<std::string> ecrits;
    // How long the click itself lasts: the handler returns after its last pause, not after its
    // last write.
    std::int64_t duree;
    std::string texte;
  };
  // A 500 ms pause follows the last command of each row. A43Inf sends F, waits 1500, sends D and
  // waits 500, so it lasts 2000. The order of the rows matters: CommandActionneur shows the frame
  // that CommandMoteur is checked against, and CommandBoucle keeps the text that CommandMarquage
  // has set.
  const std::vector<Cas> cas = {
      {"A43Inf", {"+0 <2>F<3>", "+1500 <2>D<3>"}, 2000, "Demande Démarrage."},
      {"A5Inf", {"+0 <2>S<3>"}, 500, "Demande D'arrêt."},
      {"CommandMixteTI", {"+0 <2>R<3>"}, 500, "Demande Redémarrage"},
      {"CommandFin", {"+0 <2>F<3>", "+500 <2>F<3>"}, 1000, "Demande Arrêt Définitif"},
      {"CommandActionneur", {"+0 <2>F<3>", "+1500 <2>B<3>"}, 2000, "Demande Actionneurs"},
      {"CommandMoteur", {"+0 <2>G<3>"}, 500, "Demande Marche Moteur"},
      {"CommandTrappe", {"+0 <2>H<3>"}, 500, "Demande Trappe"},
      {"CommandMarquage", {"+0 <2>I<3>"}, 500, "Demande Marquage"},
      {"CommandBoucle", {"+0 <2>K<3>"}, 500, "Demande Marquage"},  // leaves the text
      {"CommandFinActionneur", {"+0 <2>F<3>", "+500 <2>F<3>"}, 1000, ""},
  };
  StationF& f = ouvrir();
  EXPECT_EQ(station().reglages, std::vector<std::string>{"57600,N,8,1"});
  EXPECT_EQ(f.caption(), "Communication Station.");
  EXPECT_FALSE(f.affichCBRecu.visible());
  EXPECT_FALSE(f.FrameActionneurs.visible());
  for (const Cas& c : cas) {
    station().oublier();
    const std::int64_t debut = maintenant();
    if (std::string(c.bouton) == "CommandMoteur") {
      ASSERT_TRUE(f.FrameActionneurs.visible());
    }
    click(*f.find(c.bouton));
    EXPECT_EQ(lettres(), c.ecrits) << c.bouton;
    EXPECT_EQ(maintenant() - debut, c.duree) << c.bouton;
    EXPECT_EQ(f.affichCBRecu.caption(), c.texte) << c.bouton;
  }
  EXPECT_FALSE(f.affichCBRecu.visible());  // a request text does not show it
  EXPECT_FALSE(f.FrameActionneurs.visible());
  // The screen opened the port once when it was shown; the ten clicks used that same opening.
  EXPECT_EQ(station().ouvertures, 1);
}

TEST_F(Station, WhatTheStationSendsIsShown) {
  StationF& f = ouvrir();
  // Before anything is received the first lamp is already light red while the other three are
  // white.
  EXPECT_EQ(lampes(f), (std::vector<platform::Color>{StationF::kRougeClair, StationF::kBlanc, StationF::kBlanc,
                                                     StationF::kBlanc}));
  station().repondre(10, "D\r");  // no STX: nothing
  attendre(0.1);
  EXPECT_FALSE(f.affichCBRecu.visible());

  struct Cas {
    std::string corps;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {"D", "Démarrage Ok"},       {"R", "Redémarrage Ok"}, {"S", "Arrêt Temporaire Ok"}, {"F", "Arrêt Ok"},
      {"B", "Mode Actionneurs"},   {"G", "Moteur S1"},      {"H", "Trappe S2"},           {"I", "Marquage S3"},
      {"J", "Sortie  S4"},         {"K", "Mode Boucle"},    {"X", "Bouton E1 "},          {"Y", "Bouton E1 "},
      {"0", "Démarrage validé"},   {"x", "Reçu : x"},       {"e", "Reçu : e"},            {"\xB5", "Reçu : µ"},
      {"DS", "Arrêt Temporaire Ok"},
  };
  // Letters are case-sensitive: X has a text of its own, x falls to "Reçu :". The byte B5 is a
  // single-byte µ and comes out as UTF-8. DS is two messages in one frame; the second one sets the
  // final text.
  for (const Cas& c : cas) {
    envoie(10, c.corps);
    attendre(0.1);
    EXPECT_TRUE(f.affichCBRecu.visible());
    EXPECT_EQ(f.affichCBRecu.caption(), c.texte) << c.corps;
  }

  // Lamps change whether shown or not.
  envoie(10, "PaZd");
  attendre(0.1);
  EXPECT_FALSE(f.EntreeStation[0]->visible());
  // P, a, Z and d turn lamps 0 to 3 green in that order; O, Q, E and c below turn the same lamps
  // red.
  EXPECT_EQ(lampes(f), std::vector<platform::Color>(4, StationF::kVert));
  envoie(10, "OQEc");
  attendre(0.1);
  EXPECT_EQ(lampes(f), std::vector<platform::Color>(4, StationF::kRougeClair));
  EXPECT_EQ(f.affichCBRecu.caption(), "Arrêt Temporaire Ok");  // lamps leave the text

  // Faults: shown until a start, a restart or the final stop.
  const std::vector<Cas> defauts = {{"1", "Bourrage Entrée E2"}, {"2", "Non Occupation E3"},
                                    {"4", "Non Occupation  E4"}, {"5", "Bourrage Entrée E4"},
                                    {"3", "Bourrage Entrée E3"}};
  for (const Cas& c : defauts) {
    envoie(10, c.corps);
    attendre(0.1);
    EXPECT_TRUE(f.affichCBRecuDef.visible());
    EXPECT_EQ(f.affichCBRecuDef.caption(), c.texte);
  }
  // The temporary stop leaves the fault on screen; the restart that follows hides it.
  click(f.A5Inf);
  EXPECT_TRUE(f.affichCBRecuDef.visible());
  click(f.CommandMixteTI);
  EXPECT_FALSE(f.affichCBRecuDef.visible());

  // A frame cut by a gap: the rest is dropped until the next STX.
  station().repondre(10, "\x02");
  // Both delays count from now, so this chunk comes 490 ms after the lone STX, past the 300 ms
  // pass. D has no STX of its own any more, while K brings one.
  station().repondre(500, "D\r\x02K\r");
  attendre(1);
  EXPECT_EQ(f.affichCBRecu.caption(), "Mode Boucle");
}

TEST_F(Station, TheSensorsArePolledUntilFinActionneurs) {
  StationF& f = ouvrir();
  click(f.CommandActionneur);
  // The station answers each sensor request.
  station().surEcriture = [this](const std::string& o) {
    const char c = o.size() == 3 ? o[1] : 0;
    const std::string r = c == 'L' ? "P" : c == 'M' ? "Q" : c == 'N' ? "Z" : c == 'b' ? "c" : "";
    if (!r.empty()) envoie(50, r);
  };
  station().oublier();
  // The checks and the stop are scheduled before the click on CommandCapteurs, because that click
  // does not return until the polling is over. At 500 ms the third sensor has not been asked yet
  // (its N goes out at 600), so its lamp still has the waiting colour.
  a(500, [&f] {
    EXPECT_TRUE(f.LabelCapteurs.visible());
    EXPECT_TRUE(f.EntreeStation[3]->visible());
    EXPECT_EQ(f.EntreeStation[2]->fillColor(), StationF::kCyanPale);
    EXPECT_EQ(f.affichCBRecu.caption(), "Demande Capteurs");
  });
  a(1500, [&f] {
    EXPECT_EQ(lampes(f), (std::vector<platform::Color>{StationF::kVert, StationF::kRougeClair, StationF::kVert,
                                                       StationF::kRougeClair}));
    EXPECT_EQ(f.affichCBRecu.caption(), "");
  });
  a(3000, [&f] { click(f.CommandFinActionneur); });
  const std::int64_t debut = maintenant();
  click(f.CommandCapteurs);
  // A round is L, M, N, b at 300 ms steps, then 500 ms: 1400 in all. The stop clicked at 3000 runs
  // inside the polling, sends its two F and holds it until 4000. The round begun at 2800 is then
  // finished with M, N and b, and a last F goes out at 5100, with no pause after it.
  EXPECT_EQ(lettres(), (std::vector<std::string>{"+0 <2>L<3>",    "+300 <2>M<3>",  "+600 <2>N<3>",  "+900 <2>b<3>",
                                                 "+1400 <2>L<3>", "+1700 <2>M<3>", "+2000 <2>N<3>", "+2300 <2>b<3>",
                                                 "+2800 <2>L<3>", "+3000 <2>F<3>", "+3500 <2>F<3>", "+4000 <2>M<3>",
                                                 "+4300 <2>N<3>", "+4600 <2>b<3>", "+5100 <2>F<3>"}));
  EXPECT_EQ(maintenant() - debut, 5100);
  EXPECT_FALSE(f.LabelCapteurs.visible());
  EXPECT_FALSE(f.FrameActionneurs.visible());
  EXPECT_EQ(state::diagnostics().FinCapteurs, 1);
}

TEST_F(Station, SortirDuringThePollingClosesThePortAndWritesNoMore) {
  StationF& f = ouvrir();
  click(f.CommandActionneur);
  station().oublier();
  // At 1000 the polling is in the 500 ms pause after b. Leaving there unloads the screen under the
  // running handler, which must then return without a new round or a closing F.
  a(1000, [&f] { click(f.sortirMI); });
  click(f.CommandCapteurs);
  EXPECT_EQ(lettres(), (std::vector<std::string>{"+0 <2>L<3>", "+300 <2>M<3>", "+600 <2>N<3>", "+900 <2>b<3>"}));
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(diagnostics::portStation().ouvert());
  EXPECT_EQ(state::diagnostics().FinCapteurs, 1);
}

TEST_F(Station, APortThatFailsIsSaidAndNothingWaits) {
  station().ouvrable = false;
  StationF& f = ouvrir();
  EXPECT_TRUE(f.affichCBRecuDef.visible());
  EXPECT_EQ(f.affichCBRecuDef.caption(), "Port de communication non ouvert.");
  click(f.CommandMixteTI);  // hides the label, then says it again
  EXPECT_TRUE(f.affichCBRecuDef.visible());
  const std::int64_t debut = maintenant();
  // Each of these handlers has pauses when the port works. Here a failed send skips them, so the
  // three clicks together take 0 ms.
  for (platform::CommandButton* b : {&f.A43Inf, &f.CommandFin, &f.CommandActionneur}) click(*b);
  EXPECT_EQ(maintenant() - debut, 0);
  // CommandActionneur shows its frame even though its commands could not be sent.
  EXPECT_TRUE(f.FrameActionneurs.visible());
  click(f.CommandCapteurs);  // nothing can be sent: the polling ends at once
  EXPECT_EQ(maintenant() - debut, 0);
  EXPECT_TRUE(station().ecrits.empty());
  f.unload();

  // A port that opens but refuses writes.
  startup::oublierEcrans();
  // Opening now succeeds, so the message is absent at first and appears with the first refused
  // write.
  station().ouvrable = true;
  station().ecritureEchoue = true;
  StationF& g = ouvrir();
  EXPECT_FALSE(g.affichCBRecuDef.visible());
  click(g.A43Inf);
  EXPECT_EQ(g.affichCBRecuDef.caption(), "Port de communication non ouvert.");
  EXPECT_TRUE(station().ecrits.empty());
  click(g.sortirMI);
  EXPECT_FALSE(g.loaded());

  // No port number at all.
  startup::oublierEcrans();
  // Replaces the fixture's 6, and has to come before ouvrir to count. With 0 the screen gives the
  // same message as for a port that will not open.
  state::diagnostics().PortComStation = 0;
  StationF& h = ouvrir();
  EXPECT_EQ(h.affichCBRecuDef.caption(), "Port de communication non ouvert.");
}

TEST_F(Station, ALoadWhileThePortIsOpenLeavesIt) {
  StationF& f = ouvrir();
  f.unload();  // left without Sortir: the port stays open
  EXPECT_TRUE(diagnostics::portStation().ouvert());
  StationF& g = ouvrir();
  // The second load finds the port open and neither reopens it nor sets it again: one opening and
  // one settings text in total.
  EXPECT_EQ(station().ouvertures, 1);
  EXPECT_EQ(station().reglages.size(), 1u);
  envoie(10, "D");
  attendre(0.1);
  EXPECT_EQ(g.affichCBRecu.caption(), "Démarrage Ok");  // the new screen takes the port's frames
  click(g.sortirMI);
  EXPECT_FALSE(diagnostics::portStation().ouvert());
}

}  // namespace
