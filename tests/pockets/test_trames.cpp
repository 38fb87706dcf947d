// Card frames: their bytes, the split by 266, and the receive parser fed
// byte by byte on the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pockets/trame.h"
#include "state/poches.h"
#include "state/reset.h"

namespace {

using pockets::DeuxOctets;
using pockets::LecteurTrames;
using pockets::Trame;
using pockets::TrameRecue;

std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

TEST(Trames, BytesOfAFrameAndValuesThatHaveNoByte) {
  EXPECT_EQ(Trame(6, 19), octets({6, 19, 0}));
  EXPECT_EQ(Trame(6, 9, {'R', 0, 31, 0}), octets({6, 9, 4, 82, 0, 31, 0}));
  EXPECT_EQ(Trame(255, 255, {255}), octets({255, 255, 1, 255}));
  // Nothing is sent that would carry a byte outside 0 to 255.
  EXPECT_FALSE(Trame(6, 9, {'I', 256, 10, 0}));
  EXPECT_FALSE(Trame(6, 4, {264}));
  EXPECT_FALSE(Trame(-1, 8));
  EXPECT_FALSE(Trame(6, 300));
  EXPECT_FALSE(Trame(6, 20, std::vector<int>(256, 0)));
}

TEST(Trames, ParametersSplitBy266) {
  struct Cas {
    int v;
    std::optional<std::pair<int, int>> attendu;
  };
  for (const Cas& c : std::vector<Cas>{{0, {{0, 0}}},
                                       {255, {{255, 0}}},
                                       {266, {{0, 1}}},
                                       {300, {{34, 1}}},
                                       {1000, {{202, 3}}},
                                       {32767, {{49, 123}}},
                                       {256, std::nullopt},
                                       {265, std::nullopt},
                                       {266 + 260, std::nullopt},
                                       {-1, std::nullopt}})
    EXPECT_EQ(DeuxOctets(c.v), c.attendu) << c.v;
}

TEST(Trames, AParameterBlockGoesWholeOrNotAtAll) {
  state::resetAll();
  auto& ligne = state::poches().TabParamCartes[9];
  ligne[0] = 100;
  ligne[1] = 255;
  ligne[2] = 300;
  const auto bloc = pockets::BlocParametres(9, 9, 18);
  ASSERT_TRUE(bloc);
  ASSERT_EQ(bloc->size(), 3u + 36u);
  EXPECT_EQ(bloc->substr(0, 9), octets({9, 20, 36, 100, 0, 255, 0, 34, 1}));
  ligne[17] = 260;  // no two-byte form: the block is refused, not cut
  EXPECT_FALSE(pockets::BlocParametres(9, 9, 18));
  ligne[17] = -5;
  EXPECT_FALSE(pockets::BlocParametres(9, 9, 18));
  state::resetAll();
}

// The parser, fed with (time, bytes) steps.
struct Parse {
  std::vector<TrameRecue> recues;
  LecteurTrames lecteur{[this](const TrameRecue& t) { recues.push_back(t); }};
  void a(std::int64_t ms, const std::string& o) {
    lecteur.avancer(ms);
    lecteur.recevoir(o, ms);
  }
  std::vector<std::string> textes() const {
    std::vector<std::string> out;
    for (const auto& t : recues) {
      std::string s = std::to_string(t.adresse) + "," + std::to_string(t.commande) + "," + std::to_string(t.compte);
      for (char c : t.donnees) s += ":" + std::to_string(static_cast<unsigned char>(c));
      out.push_back(s);
    }
    return out;
  }
};

TEST(Parser, DripBurstsAndAFrameWithoutData) {
  Parse p;
  // Byte by byte, 100 ms apart.
  std::int64_t t = 0;
  for (char c : octets({6, 51, 1, 5})) p.a(t += 100, std::string(1, c));
  // Two frames and the start of a third in one read, the rest later.
  p.a(1000, octets({6, 5, 0, 6, 52, 2, 0, 9, 7}));
  p.a(1200, octets({1, 4}));
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,51,1:5", "6,5,0", "6,52,2:0:9"}));
  EXPECT_EQ(p.lecteur.echeance(), 1200 + 1000);  // the four data bytes of [7, 1, 4] are awaited
}

TEST(Parser, AHeaderNotWholeWithinASecondIsDropped) {
  Parse p;
  p.a(0, octets({6, 51}));
  p.a(999, octets({1}));  // still in time: the header is whole
  p.a(1500, octets({5}));
  p.a(3000, octets({6}));
  p.a(4000, octets({51, 1, 0}));  // 1 s after its first byte: [6] is dropped
  p.a(4001, octets({9}));
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,51,1:5", "51,1,0"}));
}

TEST(Parser, TheDataWindowEndsAndTheFrameGoesWithWhatCame) {
  Parse p;
  p.a(0, octets({6, 50, 3, 7}));
  p.a(500, octets({8}));
  EXPECT_TRUE(p.recues.empty());
  p.lecteur.avancer(999);
  EXPECT_TRUE(p.recues.empty());
  p.lecteur.avancer(1000);  // the window opened with the header at 0
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,50,3:7:8"}));
  // A frame whose data never came is handed on without data; the next bytes
  // start a new frame.
  p.a(2000, octets({6, 51, 1}));
  p.a(3100, octets({6, 52, 1, 1}));
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,50,3:7:8", "6,51,1", "6,52,1:1"}));
  EXPECT_FALSE(p.recues[1].octet(0));
}

TEST(Parser, NoiseAndAShortHeaderNeverDispatchAnEarlierFrame) {
  Parse p;
  p.a(0, octets({6, 51, 1, 5}));
  p.a(10, octets({200}));  // a lone byte of noise
  p.lecteur.avancer(5000);
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,51,1:5"}));
  EXPECT_EQ(p.lecteur.echeance(), -1);
}

TEST(Parser, ClearingTheInputForgetsTheFrameUnderWay) {
  Parse p;
  p.a(0, octets({6, 51}));
  p.lecteur.reinitialiser();
  p.a(10, octets({6, 5, 0}));
  EXPECT_EQ(p.textes(), (std::vector<std::string>{"6,5,0"}));
}

TEST(Parser, AHandlerThatClearsTheInputDropsTheRestOfTheRead) {
  std::vector<int> commandes;
  LecteurTrames* l = nullptr;
  LecteurTrames lecteur([&](const TrameRecue& t) {
    commandes.push_back(t.commande);
    if (t.commande == 1) l->reinitialiser();
  });
  l = &lecteur;
  lecteur.recevoir(octets({6, 1, 0, 6, 5, 0}), 0);
  lecteur.recevoir(octets({6, 8, 0}), 10);
  EXPECT_EQ(commandes, (std::vector<int>{1, 8}));
}

}  // namespace
