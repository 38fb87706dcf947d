// The simulated machine seen from the program's side of its
// pseudo-terminals: what it answers, and its faults on request.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/serial.h"
#include "support/simulateur.h"

namespace {

using testsupport::Simulateur;

std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

std::string attendre(platform::ByteLink& l, int ms) { return Simulateur::attendre(l, ms); }

platform::SerialSettings cartes() { return *platform::SerialSettings::parse("57600,E,8,2"); }

TEST(SimMachine, TheNewerPocketUnitAndAFeederCard) {
  Simulateur sim({"--pockets", "newer"});
  ASSERT_TRUE(sim.liensPresents());
  platform::SerialPort port(sim.port(2), cartes());
  ASSERT_TRUE(port.open()) << port.lastError();
  port.write(octets({6, 50, 13, 'A', 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  port.write(octets({6, 19, 0}));
  port.write(octets({1, 4, 1, 1}));
  EXPECT_EQ(attendre(port, 600), octets({6, 51, 1, 0, 6, 52, 1, 0, 1, 4, 0, 6, 51, 1, 1, 6, 52, 1, 1}));
  // A read request is answered with a code of the length asked for.
  port.write(octets({3, 11, 1, 6}));
  const std::string r = attendre(port, 300);
  ASSERT_EQ(r.size(), 3u + 6u);
  EXPECT_EQ(r.substr(0, 3), octets({3, 11, 6}));
  // The exit reader answers a read request with a line.
  platform::SerialPort lecteur(sim.port(3), *platform::SerialSettings::parse("9600,N,8,1"));
  ASSERT_TRUE(lecteur.open());
  lecteur.write("A\r\n");
  EXPECT_EQ(attendre(lecteur, 300).size(), 12u);
  const std::string j = sim.lireJournal();
  EXPECT_NE(j.find("cartes <- [6, 50, 13, 65, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"), std::string::npos);
  EXPECT_NE(j.find("cartes -> [6, 52, 1, 1] dans 250 ms"), std::string::npos);
  EXPECT_NE(j.find("lecteur-sortie <- A<13><10>"), std::string::npos);
}

TEST(SimMachine, FaultsOnRequest) {
  struct Cas {
    std::vector<std::string> options;
    std::string attendu;
  };
  const std::vector<Cas> cas = {
      {{"--pockets", "older"}, ""},
      {{"--silent"}, ""},
      {{"--fail", "top"}, octets({6, 51, 1, 0, 6, 52, 1, 0, 6, 52, 1, 1})},
      {{"--wrong"}, octets({6, 51, 1, 0, 6, 52, 1, 0})},
      {{"--drop", "4"}, octets({6, 51, 1, 6, 52, 1, 6, 51, 1, 6, 52, 1})},  // every fourth byte lost
  };
  for (const Cas& c : cas) {
    Simulateur sim(c.options);
    platform::SerialPort port(sim.port(2), cartes());
    ASSERT_TRUE(port.open());
    port.write(octets({6, 50, 13, 'A', 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    port.write(octets({6, 19, 0}));
    EXPECT_EQ(attendre(port, 500), c.attendu) << c.options[0];
  }
  // Split: the reply comes byte by byte (a loaded machine may take two bytes
  // at once, never the whole reply).
  Simulateur sim({"--split", "150"});
  platform::SerialPort port(sim.port(2), cartes());
  ASSERT_TRUE(port.open());
  port.write(octets({6, 21, 0}));
  std::vector<std::size_t> tailles;
  std::string recu;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  while (std::chrono::steady_clock::now() < fin) {
    const std::string o = port.takeReceived();
    if (!o.empty()) tailles.push_back(o.size());
    recu += o;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(recu, octets({6, 5, 0}));
  EXPECT_GE(tailles.size(), 2u);
}

}  // namespace
