// The machine link: its channels by name and the replies it stores.
#include <gtest/gtest.h>

#include <string>

#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/liaison_machine.h"
#include "state/liaison.h"
#include "state/systeme.h"
#include "support/faux_lien.h"
#include "support/harness.h"

namespace {

using pockets::LiaisonMachine;

// Appends byte by byte, so zeros stay in the frame and values above 127, such as 181, keep their
// bit pattern.
std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

class Liaison : public testsupport::ScreenTest {
 protected:
  // The port numbers and the TCP address must be set before ouvrir(), which opens the channels
  // from them.
  Liaison() {
    state::sys().PortCom = 2;
    state::sys().VitesseCom = 3;
    auto& l = state::liaison();
    l.PortLecteurSortie = 3;
    l.PortLecteurTables = 4;
    l.PortRFID = 5;
    platform::links::setTcpAddress(LiaisonMachine::kLecteurC4, "127.0.0.1:4000");
    lien.ouvrir();
  }
  ~Liaison() override { lien.fermer(); }
  // Sends without delay, then waits 10 ms so that the bytes are handled before the caller looks at
  // the stored reply.
  void recevoir(testsupport::Pair& p, const std::string& o) {
    p.repondre(0, o);
    platform::rt().waitSeconds(0.01);
  }

  // Declared before the link, so the fake ports are built first and destroyed after it.
  testsupport::FauxPorts ports;
  LiaisonMachine lien;
  state::Liaison& l = state::liaison();
};

TEST_F(Liaison, ChannelsByName) {
  EXPECT_EQ(ports.port(2).reglages, std::vector<std::string>{"57600,E,8,2"});
  EXPECT_EQ(ports.port(5).reglages, std::vector<std::string>{"9600,N,8,1"});
  EXPECT_TRUE(lien.portOuvert("MSComm1"));
  EXPECT_TRUE(lien.portOuvert("MSCommRFID"));
  EXPECT_EQ(lien.etatTcp(), 7);
  EXPECT_TRUE(lien.ecrire("ComMiseAuP", octets({3, 76, 0})));  // the cutter panel's name of the card port
  EXPECT_TRUE(lien.ecrire("MSComm_LectureSortieC5C6", "A\r\n"));
  EXPECT_TRUE(lien.envoyerTcp("M\r"));
  EXPECT_EQ(ports.port(2).ecrits.at(0).octets, octets({3, 76, 0}));
  EXPECT_EQ(ports.port(3).ecrits.at(0).octets, "A\r\n");
  EXPECT_EQ(ports.tcp("Winsock1").ecrits.at(0).octets, "M\r");
  lien.fermerPort("MSComm_LectureSortieC5C6");
  EXPECT_FALSE(lien.portOuvert("MSComm_LectureSortieC5C6"));
  EXPECT_FALSE(lien.ecrire("MSComm_LectureSortieC5C6", "B\r\n"));
  EXPECT_FALSE(lien.ecrire("Inconnu", "x"));
  // Opening again reopens what was closed and leaves the rest.
  lien.ouvrir();
  EXPECT_TRUE(lien.portOuvert("MSComm_LectureSortieC5C6"));
  // Still one opening: the second ouvrir() did not touch the card port, which had stayed open.
  EXPECT_EQ(ports.port(2).ouvertures, 1);
}

TEST_F(Liaison, CardReplies) {
  auto& cartes = ports.port(2);
  recevoir(cartes, octets({1, 4, 0}));
  // Two frames in one delivery, 9 1 0 and 11 8 0, each with a data length of 0; both must be
  // taken, not just the first.
  recevoir(cartes, octets({9, 1, 0, 11, 8, 0}));
  EXPECT_EQ(std::vector<int>({l.CRAlimentation, l.CRDemarrage, l.CRArret}), std::vector<int>({1, 1, 1}));
  // The third byte counts the data: here 1 byte, the value 2, which ends up in CR30.
  recevoir(cartes, octets({1, 30, 1, 2}));
  EXPECT_EQ(l.CR30, 2);
  recevoir(cartes, octets({3, 11, 5, 'A', 'B', 'C', '1', '2'}));
  EXPECT_EQ(l.ReponseCarte, "ABC12");
  // Byte 181 is the micro sign in Latin-1; the reply holds it as text, not as the raw byte.
  recevoir(cartes, octets({3, 11, 1, 181}));
  EXPECT_EQ(l.ReponseCarte, "µ");
  // The pocket unit's reports, unknown addresses and frames without data
  // leave the reply alone.
  for (const auto& o : {octets({6, 51, 1, 5}), octets({12, 11, 1, 'X'}), octets({3, 11, 0})}) recevoir(cartes, o);
  EXPECT_EQ(l.ReponseCarte, "µ");
}

TEST_F(Liaison, ReaderLinesAndTheC4Reader) {
  auto& sortie = ports.port(3);
  sortie.repondre(0, "1234");
  // The line end comes only with the second piece, 300 ms later, so the two must be joined; the
  // half-second wait covers both.
  sortie.repondre(300, "5678\r\n");
  platform::rt().waitSeconds(0.5);
  EXPECT_EQ(l.ReponseLecteur, "12345678");
  // A line left unfinished for more than a second is dropped.
  recevoir(sortie, "vieux");
  // Longer than the one-second limit. Were "vieux" kept, the next line from this reader would read
  // "vieuxneuf" instead of "neuf".
  platform::rt().waitSeconds(1.5);
  // A lone CR ends a line here and a lone LF does below. Both readers store into the same
  // ReponseLecteur, so the latest line replaces the other's.
  recevoir(ports.port(4), "TABLE 7\r");
  EXPECT_EQ(l.ReponseLecteur, "TABLE 7");
  recevoir(sortie, "neuf\n");
  EXPECT_EQ(l.ReponseLecteur, "neuf");
  // The TCP reader's answer goes to ReponseCarte, where the card replies go, not to
  // ReponseLecteur.
  recevoir(ports.tcp("Winsock1"), "NG\r");
  EXPECT_EQ(l.ReponseCarte, "NG");
}

TEST_F(Liaison, ChannelsThatAreNotSetStayAbsent) {
  // The fixture has already opened everything, and ouvrir() leaves open channels as they are, so
  // they must be closed for the new settings to count.
  lien.fermer();
  state::liaison().PortRFID = 0;
  platform::links::setTcpAddress(LiaisonMachine::kLecteurC4, "");
  // Unlike the two channels left without a setting, this one is set but refuses to open; the card
  // port must open all the same.
  ports.port(3).ouvrable = false;
  lien.ouvrir();
  EXPECT_FALSE(lien.portOuvert("MSCommRFID"));
  EXPECT_FALSE(lien.portOuvert("MSComm_LectureSortieC5C6"));
  EXPECT_TRUE(lien.portOuvert("MSComm1"));
  EXPECT_EQ(lien.etatTcp(), 0);
}

}  // namespace
